#include "server_sent_event_parser.h"

#include <utility>

namespace ivra::backend {

ServerSentEvent ServerSentEventParser::parseBlock(QByteArrayView block)
{
    ServerSentEventParser parser;
    while (!block.isEmpty()) {
        const qsizetype end = block.indexOf('\n');
        const QByteArrayView line = end < 0 ? block : block.first(end);
        if (!line.isEmpty())
            parser.addLine(line);
        block = end < 0 ? QByteArrayView() : block.sliced(end + 1);
    }
    return parser.takeEvent();
}

void ServerSentEventParser::addLine(QByteArrayView line)
{
    m_inBlock = true;
    // Only the data matters to the app: id, event and retry fields and comments are left out.
    if (ByteLineSplitter::startsWith(line, "data:"))
        appendData(line.sliced(5));
}

void ServerSentEventParser::appendData(QByteArrayView value)
{
    // ASCII blanks go before decoding, the other spaces QString::trimmed knows (no-break,
    // ideographic) after it.
    QString text = ByteLineSplitter::decode(value.trimmed());
    if (!text.isEmpty() && (text.front().unicode() >= 0x80 || text.back().unicode() >= 0x80))
        text = std::move(text).trimmed();
    if (!m_hasData) {
        m_data = std::move(text);
        m_hasData = true;
    } else {
        m_data.append(u'\n').append(text);
    }
}

ServerSentEvent ServerSentEventParser::takeEvent()
{
    m_inBlock = false;
    m_hasData = false;
    return ServerSentEvent(std::exchange(m_data, QString()));
}

} // namespace ivra::backend
