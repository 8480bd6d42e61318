/*
 * Puts a lecture's chunk URLs in order and lays the chunks on one time line, where exact and
 * estimated lengths mix. Offsets, the total, clamping and locate() all rest on durationForIndex(),
 * which falls back step by step from a known length to an estimate. Nothing is cached, so a length
 * added to known() can move estimates and offsets on the next call.
 */
#include "lecture_timeline.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace ivra::lectures {

QStringList cleanUrls(const QStringList &urls)
{
    QStringList cleaned;
    QSet<QString> seen;
    for (const QString &url : urls) {
        const QString trimmed = url.trimmed();
        if (trimmed.isEmpty() || seen.contains(trimmed))
            continue;
        seen.insert(trimmed);
        cleaned << trimmed;
    }
    // Numeric order puts chunk_10 after chunk_2. One URL without a number leaves the whole list in
    // its given order.
    if (usesNumberedWavChunks(cleaned))
        std::ranges::stable_sort(cleaned, {}, [](const QString &url) { return chunkNumberFromUrl(url).value_or(0); });
    return cleaned;
}

std::optional<int> chunkNumberFromUrl(const QString &url)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(chunk_(\d+)\.wav)"), QRegularExpression::CaseInsensitiveOption);
    const QUrl parsed(url);
    if (!parsed.isValid())
        return std::nullopt;
    const QString path = QUrl::fromPercentEncoding(parsed.path(QUrl::FullyEncoded).toUtf8());
    const auto match = pattern.match(path);
    bool ok = false;
    const int number = match.hasMatch() ? match.captured(1).toInt(&ok) : 0;
    // Also reached when the digits overflow an int, so such a URL counts as unnumbered.
    if (!ok)
        return std::nullopt;
    return number;
}

bool usesNumberedWavChunks(const QStringList &urls)
{
    return !urls.isEmpty()
        && std::ranges::all_of(urls, [](const QString &url) { return chunkNumberFromUrl(url).has_value(); });
}

LectureTimeline::LectureTimeline(int chunkCount, bool numbered, int totalSeconds, int chunkSeconds)
    : m_count(chunkCount)
    , m_numbered(numbered)
    , m_totalSeconds(totalSeconds)
    , m_chunkSeconds(chunkSeconds)
{
}

std::optional<qint64> LectureTimeline::inferredFullChunkDuration() const
{
    QList<qint64> lengths;
    for (auto it = m_known.cbegin(); it != m_known.cend(); ++it) {
        // The last chunk may be cut short and would skew the estimate; a lone chunk still counts,
        // being the only evidence.
        if (m_count > 1 && it.key() == m_count - 1)
            continue;
        if (it.value() >= kMinPlausibleChunkMs && it.value() <= kMaxPlausibleChunkMs)
            lengths << it.value();
    }
    if (lengths.isEmpty())
        return std::nullopt;
    std::ranges::sort(lengths);
    const qsizetype mid = lengths.size() / 2;
    if (lengths.size() % 2)
        return lengths.at(mid);
    // The median keeps one odd chunk from shifting the estimate: 60000, 60000, 61000 and 180000
    // give 60500.
    return (lengths.at(mid - 1) + lengths.at(mid)) / 2;
}

qint64 LectureTimeline::fallbackChunkDuration() const
{
    if (const auto inferred = inferredFullChunkDuration())
        return *inferred;
    return m_numbered ? kNumberedChunkMs : qint64(m_chunkSeconds) * 1000;
}

std::optional<qint64> LectureTimeline::plausibleFinalDuration() const
{
    if (m_count == 0 || m_totalSeconds <= 0)
        return std::nullopt;
    const qint64 fallback = fallbackChunkDuration();
    qint64 rest = qint64(m_totalSeconds) * 1000;
    for (int i = 0; i < m_count - 1; ++i) {
        const qint64 known = m_known.value(i, 0);
        rest -= known > 0 ? known : fallback;
    }
    // With three chunks, none known, and a 60 s fallback, a total of 150 s leaves 30 s, which is
    // accepted; 200 s leaves 80 s, over the 70 s limit, so the stated total is not used.
    if (rest > 0 && rest <= fallback + kFinalChunkSlackMs)
        return rest;
    return std::nullopt;
}

qint64 LectureTimeline::durationForIndex(int index) const
{
    if (const qint64 known = m_known.value(index, 0); known > 0)
        return known;
    if (index == m_count - 1)
        if (const auto final = plausibleFinalDuration())
            return *final;
    return fallbackChunkDuration();
}

qint64 LectureTimeline::offsetBeforeIndex(int index) const
{
    qint64 offset = 0;
    // The cap lets totalDuration() pass the count itself and keeps larger indexes from adding
    // chunks that don't exist.
    for (int i = 0; i < std::min(index, m_count); ++i)
        offset += durationForIndex(i);
    return offset;
}

qint64 LectureTimeline::totalDuration() const
{
    return offsetBeforeIndex(m_count);
}

qint64 LectureTimeline::globalPosition(int index, qint64 chunkPositionMs) const
{
    if (m_count == 0)
        return 0;
    const qint64 inChunk = std::clamp<qint64>(chunkPositionMs, 0, durationForIndex(index));
    const qint64 position = std::max<qint64>(0, inChunk + offsetBeforeIndex(index));
    const qint64 total = totalDuration();
    return total > 0 ? std::min(position, total) : position;
}

LectureTimeline::Spot LectureTimeline::locate(qint64 targetMs) const
{
    qint64 rest = targetMs;
    for (int i = 0; i < m_count; ++i) {
        const qint64 length = durationForIndex(i);
        // Strictly less, so a boundary belongs to the next chunk: with 60 s chunks, 60000 gives
        // chunk 1 at 0.
        if (rest < length)
            return { i, rest };
        if (i == m_count - 1)
            return { i, length };
        rest -= length;
    }
    // Reached only when there are no chunks.
    return { 0, std::max<qint64>(0, rest) };
}

QString formatPlayerDuration(qint64 ms)
{
    // Part seconds are dropped, so 65999 shows as 01:05, and negative times show as 00:00.
    const qint64 seconds = std::max<qint64>(0, ms / 1000);
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const qint64 hours = seconds / 3600;
    const QString minutesSeconds = two(seconds % 3600 / 60) + u':' + two(seconds % 60);
    return hours > 0 ? two(hours) + u':' + minutesSeconds : minutesSeconds;
}

} // namespace ivra::lectures
