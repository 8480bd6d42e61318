/*
 * Turns byte streams into text lines or parsed events, and lines into event blocks, with parsing
 * state of its own for each listening. Bytes go through a reader chunk by chunk; when the source
 * ends, the reader gives out what it still holds before the output closes. The callbacks own the
 * parsing state but hold the output controller weakly, so input that comes after the output is
 * gone is dropped. Text blocks and JSON are parsed when first asked for, and the result is kept.
 */
#include "server_sent_events.h"

#include "server_sent_event_parser.h"

#include <firebase/firestore/live_stream.h>

namespace ivra::backend {

namespace {

// Whole lines, decoded.
class Utf8LineReader {
public:
    template <typename OnLine> void push(QByteArrayView chunk, OnLine &&onLine)
    {
        m_lines.push(chunk, [&](QByteArrayView line) { onLine(ByteLineSplitter::decode(line)); });
    }
    template <typename OnLine> void finish(OnLine &&onLine)
    {
        m_lines.finish([&](QByteArrayView line) { onLine(ByteLineSplitter::decode(line)); });
    }

private:
    ByteLineSplitter m_lines;
};

// What a Reader (push(chunk, emit), finish(emit)) makes of a byte stream; each listening starts
// a reader of its own, errors pass on. The items go out straight from the reader, a chunk at a
// time, with no stream step in between.
template <typename T, typename Reader> Stream<T> readBytes(Stream<QByteArray> bytes)
{
    return firebase::makeLiveStream<T>([bytes](std::weak_ptr<StreamController<T>> out) {
        auto reader = std::make_shared<Reader>();
        return bytes.listen(
            [reader, out](const QByteArray &chunk) {
                if (const auto controller = out.lock())
                    reader->push(chunk, [&](T &&item) { controller->add(item); });
            },
            [out](const Error &error) {
                if (const auto controller = out.lock())
                    controller->addError(error);
            },
            [reader, out] {
                const auto controller = out.lock();
                if (!controller)
                    return;
                // The reader may still hold a last line without an end, or an open block, so it
                // must finish before the controller closes.
                reader->finish([&](T &&item) { controller->add(item); });
                controller->close();
            });
    });
}

} // namespace

Stream<QString> utf8Lines(Stream<QByteArray> bytes)
{
    return readBytes<QString, Utf8LineReader>(std::move(bytes));
}

Stream<ServerSentEvent> serverSentEvents(Stream<QByteArray> bytes)
{
    return readBytes<ServerSentEvent, ServerSentEventParser>(std::move(bytes));
}

Stream<QString> ServerSentEventLineTransformer::bind(Stream<QString> lines) const
{
    return firebase::makeLiveStream<QString>([lines](std::weak_ptr<StreamController<QString>> out) {
        auto carry = std::make_shared<QString>();
        return lines.listen(
            [carry, out](const QString &line) {
                const auto controller = out.lock();
                if (!controller)
                    return;
                // An empty line ends the block: "data: a", "data: b", "" give "data: a\ndata: b",
                // and a second "" right after gives an empty block. The exchange leaves the carry
                // empty for the next block.
                if (line.isEmpty()) {
                    controller->add(std::exchange(*carry, QString()));
                    return;
                }
                // The separator goes between lines only, so a block never starts with "\n".
                if (!carry->isEmpty())
                    carry->append(u'\n');
                carry->append(line);
            },
            [out](const Error &error) {
                if (const auto controller = out.lock())
                    controller->addError(error);
            },
            [carry, out] {
                const auto controller = out.lock();
                if (!controller)
                    return;
                // Here an empty carry means that no block is open, so nothing is added.
                if (!carry->isEmpty())
                    controller->add(std::exchange(*carry, QString()));
                controller->close();
            });
    });
}

ServerSentEvent ServerSentEvent::parse(const QString &block)
{
    return ServerSentEventParser::parseBlock(block.toUtf8());
}

const std::optional<Value> &ServerSentEvent::jsonData() const
{
    // The outer optional tells whether parsing was tried, the inner one whether it gave a value,
    // so data that is not JSON is parsed just once too.
    if (!m_json)
        m_json = Value::parseJson(m_data);
    return *m_json;
}

const ServerSentEvent &ResponseStreamMessage::event() const
{
    if (!m_event)
        m_event = ServerSentEvent::parse(m_message);
    return *m_event;
}

} // namespace ivra::backend
