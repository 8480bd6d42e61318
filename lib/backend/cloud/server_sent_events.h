#pragma once

#include <core/stream.h>
#include <core/value.h>

#include <QByteArray>
#include <QString>

#include <optional>

namespace ivra::backend {

// A byte stream decoded as UTF-8 and split into lines at "\n", "\r\n" or "\r" (line ends left
// out). A character split across chunks decodes whole; a last line without an end still comes.
[[nodiscard]] Stream<QString> utf8Lines(Stream<QByteArray> bytes);

// Groups lines into event blocks: an empty line ends a block (also an empty one), and the last
// block comes when the lines end. Each bound stream has its own carry, so two calls never mix.
class ServerSentEventLineTransformer {
public:
    [[nodiscard]] Stream<QString> bind(Stream<QString> lines) const;
};

// One parsed event. Only the data matters to the app: id, event and retry lines are left out.
class ServerSentEvent {
public:
    explicit ServerSentEvent(QString data)
        : m_data(std::move(data))
    {
    }
    [[nodiscard]] static ServerSentEvent parse(const QString &block);

    [[nodiscard]] const QString &data() const { return m_data; }
    // The data as JSON, decoded on first use; absent when it is not JSON.
    [[nodiscard]] const std::optional<Value> &jsonData() const;

private:
    QString m_data;
    mutable std::optional<std::optional<Value>> m_json;
};

// The events of a server-sent event stream, parsed straight from its bytes (see
// ServerSentEventParser): the same events as utf8Lines, ServerSentEventLineTransformer and
// ResponseStreamMessage give, without a stream event per line and block.
[[nodiscard]] Stream<ServerSentEvent> serverSentEvents(Stream<QByteArray> bytes);

// One event block as text; its event is parsed on first use.
class ResponseStreamMessage {
public:
    explicit ResponseStreamMessage(QString message)
        : m_message(std::move(message))
    {
    }

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const ServerSentEvent &event() const;

private:
    QString m_message;
    mutable std::optional<ServerSentEvent> m_event;
};

} // namespace ivra::backend
