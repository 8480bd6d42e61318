#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <cstring>

namespace ivra::backend {

// Splits a byte stream into lines at "\n", "\r\n" or "\r" (line ends left out) across chunk
// borders. Lines stay bytes until they are whole, so a UTF-8 character cut by a chunk border
// is decoded in one piece; a leading UTF-8 byte order mark is dropped, as a stream decoder
// drops it.
class ByteLineSplitter {
public:
    // Calls onLine(QByteArrayView) for each line this chunk completes. The view is valid only
    // during the call.
    template <typename OnLine> void push(QByteArrayView chunk, OnLine &&onLine)
    {
        const char *const begin = chunk.data();
        const qsizetype size = chunk.size();
        qsizetype pos = 0;
        if (m_afterCr && size > 0) {
            // The second half of a "\r\n" that arrived in two chunks.
            m_afterCr = false;
            if (begin[0] == '\n')
                pos = 1;
        }
        // The next "\n" and "\r" at or after pos, each searched again only once passed, so a
        // stream that uses one kind of line end never rescans the chunk for the other.
        qsizetype nextLf = -1;
        qsizetype nextCr = -1;
        while (pos < size) {
            qsizetype end = pos; // a line end right here (an empty line between events) needs no search
            if (begin[pos] != '\n' && begin[pos] != '\r') {
                if (nextLf < pos)
                    nextLf = find(begin, pos, size, '\n');
                if (nextCr < pos)
                    nextCr = find(begin, pos, size, '\r');
                end = std::min(nextLf, nextCr);
            }
            if (end == size) {
                m_carry.append(begin + pos, size - pos);
                return;
            }
            if (m_carry.isEmpty()) {
                onLine(withoutByteOrderMark(QByteArrayView(begin + pos, end - pos)));
            } else {
                m_carry.append(begin + pos, end - pos);
                onLine(withoutByteOrderMark(m_carry));
                m_carry.resize(0); // keeps the capacity for the next long line
            }
            pos = end + 1;
            if (begin[end] == '\r') {
                if (pos == size)
                    m_afterCr = true;
                else if (begin[pos] == '\n')
                    ++pos;
            }
        }
    }

    // Calls onLine for a last line that had no line end.
    template <typename OnLine> void finish(OnLine &&onLine)
    {
        const QByteArrayView line = withoutByteOrderMark(m_carry);
        if (!line.isEmpty())
            onLine(line);
        m_carry.resize(0);
    }

    // Whether bytes start with a short literal, inlined: QByteArrayView::startsWith is a library
    // call, made for every line.
    template <qsizetype N> [[nodiscard]] static bool startsWith(QByteArrayView bytes, const char (&prefix)[N])
    {
        return bytes.size() >= N - 1 && std::memcmp(bytes.data(), prefix, N - 1) == 0;
    }

    // Decodes a whole line or a part of it. A U+FEFF there is text: only the stream's first one
    // is a byte order mark.
    [[nodiscard]] static QString decode(QByteArrayView bytes);

private:
    static qsizetype find(const char *begin, qsizetype from, qsizetype size, char c)
    {
        const void *hit = std::memchr(begin + from, c, size_t(size - from));
        return hit ? static_cast<const char *>(hit) - begin : size;
    }

    QByteArrayView withoutByteOrderMark(QByteArrayView line)
    {
        if (!m_firstLine)
            return line;
        m_firstLine = false;
        return startsWith(line, "\xEF\xBB\xBF") ? line.sliced(3) : line;
    }

    QByteArray m_carry;
    bool m_afterCr = false;
    bool m_firstLine = true;
};

} // namespace ivra::backend
