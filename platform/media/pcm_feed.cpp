/*
 * Serves the data of consecutive WAV files as one sequential stream. startAt resets the list to a
 * single segment, append extends it, and readData walks it with m_reading and m_readInSegment,
 * holding one file open at a time. placeOf turns a count of streamed bytes back into an item, for
 * which m_startBytes has to stay as startAt left it.
 */
#include "pcm_feed.h"

namespace ivra::media {

PcmFeed::PcmFeed(QObject *parent)
    : QIODevice(parent)
{
}

void PcmFeed::startAt(const Segment &first, qint64 startBytes)
{
    m_file.close();
    m_segments = { first };
    m_startBytes = std::clamp<qint64>(startBytes, 0, first.layout.dataBytes);
    m_reading = 0;
    m_readInSegment = m_startBytes;
    if (!isOpen())
        open(QIODevice::ReadOnly);
}

bool PcmFeed::append(const Segment &next)
{
    // The empty check comes first because format() reads the first segment. Indexes must run on by
    // one: after item 3 only item 4 can join.
    if (m_segments.isEmpty() || next.layout.format != format() || next.index != lastIndex() + 1)
        return false;
    m_segments.append(next);
    return true;
}

bool PcmFeed::drained() const
{
    return m_reading >= m_segments.size()
        || (m_reading == m_segments.size() - 1 && m_readInSegment >= m_segments.last().layout.dataBytes);
}

qint64 PcmFeed::bytesAvailable() const
{
    qint64 total = QIODevice::bytesAvailable();
    for (int i = m_reading; i < m_segments.size(); ++i)
        total += m_segments.at(i).layout.dataBytes - (i == m_reading ? m_readInSegment : 0);
    return total;
}

PcmFeed::Place PcmFeed::placeOf(qint64 streamBytes) const
{
    if (m_segments.isEmpty())
        return {};
    // Skipped bytes count as passed: with segments of 100 and 50 bytes and 20 skipped, stream byte
    // 90 becomes 110, which is byte 10 of the second.
    qint64 rest = streamBytes + m_startBytes;
    for (const Segment &segment : m_segments) {
        if (rest < segment.layout.dataBytes)
            return { segment.index, rest };
        rest -= segment.layout.dataBytes;
    }
    return { m_segments.last().index, m_segments.last().layout.dataBytes };
}

bool PcmFeed::openSegment(int position)
{
    m_file.close();
    const Segment &segment = m_segments.at(position);
    m_file.setFileName(segment.path);
    return m_file.open(QIODevice::ReadOnly) && m_file.seek(segment.layout.dataOffset + m_readInSegment);
}

qint64 PcmFeed::readData(char *data, qint64 maxSize)
{
    qint64 total = 0;
    while (total < maxSize && m_reading < m_segments.size()) {
        const Segment &segment = m_segments.at(m_reading);
        const qint64 left = segment.layout.dataBytes - m_readInSegment;
        if (left <= 0) {
            // An appended item continues the stream; the last one leaves the feed drained.
            if (m_reading + 1 >= m_segments.size())
                break;
            ++m_reading;
            m_readInSegment = 0;
            m_file.close();
            continue;
        }
        if (!m_file.isOpen() && !openSegment(m_reading))
            return total > 0 ? total : -1;
        const qint64 got = m_file.read(data + total, std::min(left, maxSize - total));
        // Bytes already copied are returned first; -1 is left for a call that has nothing to give.
        if (got <= 0)
            return total > 0 ? total : -1;
        total += got;
        m_readInSegment += got;
    }
    return total;
}

} // namespace ivra::media
