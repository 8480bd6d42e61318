// The streamed proxy's reply arrives in chunks cut anywhere, even inside a character: the events
// read from it must not depend on where the cuts fall, and every event must parse. The first
// byte sets the chunk length.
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

std::vector<QString> blocks(const QByteArray &bytes, qsizetype chunk)
{
    StreamController<QByteArray> source;
    std::vector<QString> out;
    bool done = false;
    const Subscription subscription
        = ServerSentEventLineTransformer()
              .bind(utf8Lines(source.stream()))
              .listen([&out](const QString &block) { out.push_back(block); }, {}, [&done] { done = true; });
    for (qsizetype pos = 0; pos < bytes.size(); pos += chunk)
        source.add(bytes.mid(pos, chunk));
    source.close();
    fuzzCheck(done);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const std::vector<QString> whole = blocks(bytes, qMax<qsizetype>(bytes.size(), 1));
    fuzzCheck(blocks(bytes, 1 + data[0] % 16) == whole);
    for (const QString &block : whole) {
        const ResponseStreamMessage message(block);
        fuzzCheck(message.event().data().size() <= block.size());
        if (const std::optional<Value> &json = message.event().jsonData())
            fuzzCheck(Value::parseJson(json->toJsonText()).has_value());
    }
    return 0;
}
