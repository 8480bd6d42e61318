#pragma once

#include "byte_line_splitter.h"
#include "server_sent_events.h"

#include <QByteArrayView>
#include <QString>

namespace ivra::backend {

// Reads server-sent events straight from the bytes as they arrive. An event is a block of lines
// ended by an empty line (an empty block too) or by the end of the bytes; its data is the values
// of its "data:" lines, trimmed and joined by "\n". A value is decoded once it is whole.
class ServerSentEventParser {
public:
    // Calls onEvent(ServerSentEvent &&) for each event this chunk completes.
    template <typename OnEvent> void push(QByteArrayView chunk, OnEvent &&onEvent)
    {
        m_lines.push(chunk, [&](QByteArrayView line) {
            if (!line.isEmpty())
                addLine(line);
            else
                onEvent(takeEvent());
        });
    }

    // Calls onEvent for the last block when the bytes ended without an empty line after it.
    template <typename OnEvent> void finish(OnEvent &&onEvent)
    {
        m_lines.finish([&](QByteArrayView line) { addLine(line); });
        if (m_inBlock)
            onEvent(takeEvent());
    }

    // The event of one block whose lines are joined by "\n" (as ServerSentEventLineTransformer
    // makes them).
    [[nodiscard]] static ServerSentEvent parseBlock(QByteArrayView block);

private:
    void addLine(QByteArrayView line);
    void appendData(QByteArrayView value);
    ServerSentEvent takeEvent();

    ByteLineSplitter m_lines;
    QString m_data;
    bool m_inBlock = false; // a line of the current block has come
    bool m_hasData = false;
};

} // namespace ivra::backend
