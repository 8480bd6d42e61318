// The streamed proxy's reply arrives in chunks cut anywhere, even inside a character: the events
// read from it must not depend on where the cuts fall, the events parsed straight from the bytes
// must be those of the line and block streams, and every event must parse. The first byte sets
// the chunk length.
#include "fuzz_check.h"

#include <backend/cloud/server_sent_events.h>

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace ivra;
using namespace ivra::backend;

// Feeds bytes in pieces of chunk bytes to what read makes of them, and collects what comes out.
template <typename T, typename Read> std::vector<T> collect(const QByteArray &bytes, qsizetype chunk, Read read)
{
    StreamController<QByteArray> source;
    std::vector<T> out;
    bool done = false;
    const Subscription subscription
        = read(source.stream()).listen([&out](const T &item) { out.push_back(item); }, {}, [&done] { done = true; });
    for (qsizetype pos = 0; pos < bytes.size(); pos += chunk)
        source.add(bytes.mid(pos, chunk));
    source.close();
    fuzzCheck(done);
    return out;
}

std::vector<QString> blocks(const QByteArray &bytes, qsizetype chunk)
{
    return collect<QString>(
        bytes, chunk, [](Stream<QByteArray> in) { return ServerSentEventLineTransformer().bind(utf8Lines(in)); });
}

std::vector<QString> eventData(const QByteArray &bytes, qsizetype chunk)
{
    std::vector<QString> data;
    for (const ServerSentEvent &event :
        collect<ServerSentEvent>(bytes, chunk, [](Stream<QByteArray> in) { return serverSentEvents(in); }))
        data.push_back(event.data());
    return data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = afterFirstByte(data, size);
    const qsizetype chunk = 1 + data[0] % 16;
    const std::vector<QString> whole = blocks(bytes, qMax<qsizetype>(bytes.size(), 1));
    fuzzCheck(blocks(bytes, chunk) == whole);
    std::vector<QString> fromBlocks;
    for (const QString &block : whole) {
        const ResponseStreamMessage message(block);
        fromBlocks.push_back(message.event().data());
        fuzzCheck(message.event().data().size() <= block.size());
        if (const std::optional<Value> &json = message.event().jsonData())
            fuzzCheck(Value::parseJson(json->toJsonText()).has_value());
    }
    fuzzCheck(eventData(bytes, chunk) == fromBlocks);
    return 0;
}
