#include "server_sent_events.h"

#include <firebase/firestore/live_stream.h>

#include <QStringDecoder>
#include <QStringList>

namespace ivra::backend {

namespace {

// Splits decoded text into lines across chunk borders.
class LineSplitter {
public:
    QStringList push(const QString &text)
    {
        QStringList lines;
        for (const QChar c : text) {
            if (m_afterCr && c == u'\n') {
                // The second half of a "\r\n" that arrived in two chunks.
                m_afterCr = false;
                continue;
            }
            m_afterCr = c == u'\r';
            if (c == u'\n' || c == u'\r')
                lines << std::exchange(m_carry, QString());
            else
                m_carry.append(c);
        }
        return lines;
    }
    std::optional<QString> finish()
    {
        if (m_carry.isEmpty())
            return std::nullopt;
        return std::exchange(m_carry, QString());
    }

private:
    QString m_carry;
    bool m_afterCr = false;
};

} // namespace

Stream<QString> utf8Lines(Stream<QByteArray> bytes)
{
    return firebase::makeLiveStream<QString>([bytes](std::weak_ptr<StreamController<QString>> out) {
        struct State {
            QStringDecoder decoder { QStringDecoder::Utf8 };
            LineSplitter splitter;
        };
        auto state = std::make_shared<State>();
        return bytes.listen(
            [state, out](const QByteArray &chunk) {
                // The decoder keeps a sequence cut at the chunk's end until the rest arrives.
                const QStringList lines = state->splitter.push(state->decoder.decode(chunk));
                for (const QString &line : lines)
                    if (const auto controller = out.lock())
                        controller->add(line);
            },
            [out](const Error &error) {
                if (const auto controller = out.lock())
                    controller->addError(error);
            },
            [state, out] {
                const auto controller = out.lock();
                if (!controller)
                    return;
                if (const auto last = state->splitter.finish())
                    controller->add(*last);
                controller->close();
            });
    });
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
                if (line.isEmpty()) {
                    controller->add(std::exchange(*carry, QString()));
                    return;
                }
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
                if (!carry->isEmpty())
                    controller->add(std::exchange(*carry, QString()));
                controller->close();
            });
    });
}

ServerSentEvent ServerSentEvent::parse(const QString &block)
{
    QString data;
    for (const QStringView line : QStringView(block).split(u'\n')) {
        if (line.startsWith(u"data:")) {
            data += line.mid(5).trimmed();
            data += u'\n';
        }
    }
    if (data.endsWith(u'\n'))
        data.chop(1);
    return ServerSentEvent(std::move(data));
}

const std::optional<Value> &ServerSentEvent::jsonData() const
{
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
