/*
 * Checks the arithmetic behind the player's timeline: which URLs count as chunks and in what
 * order, how long a lecture is while some lengths are unknown, and how a position in the whole
 * lecture maps to a chunk and back. Lengths measured so far go in through known(), and the
 * estimates that follow are worked out from them. Times are in milliseconds, except for the totals
 * given to the constructor in seconds.
 */
#include <lectures/engine/lecture_timeline.h>

#include <gtest/gtest.h>

using namespace ivra::lectures;

namespace {

QString chunkUrl(int n)
{
    // arg() fills only the lowest-numbered marker, here %1, so the %2F escapes stay as they are.
    return QStringLiteral("https://s/o/lectures%2FL%2Faudio%2Fchunk_%1.wav?alt=media").arg(n, 6, 10, QLatin1Char('0'));
}

TEST(LectureUrlsTest, CleaningTrimsDropsRepeatsAndOrdersNumberedChunks)
{
    EXPECT_EQ(cleanUrls({ chunkUrl(3), " " + chunkUrl(1) + " ", "", chunkUrl(2), chunkUrl(1) }),
        (QStringList { chunkUrl(1), chunkUrl(2), chunkUrl(3) }));
    // One URL without a chunk number keeps the given order.
    EXPECT_EQ(cleanUrls({ chunkUrl(3), "https://s/a.m4a", chunkUrl(1) }),
        (QStringList { chunkUrl(3), "https://s/a.m4a", chunkUrl(1) }));

    EXPECT_EQ(chunkNumberFromUrl(chunkUrl(42)), 42);
    EXPECT_EQ(chunkNumberFromUrl("file:///tmp/CHUNK_000007.WAV"), 7);
    EXPECT_EQ(chunkNumberFromUrl("https://s/chunk_.wav"), std::nullopt);
    EXPECT_FALSE(usesNumberedWavChunks({}));
}

TEST(LectureTimelineTest, TotalsBeforeAnyLengthIsKnown)
{
    struct Case {
        int chunks;
        bool numbered;
        int totalSeconds;
        qint64 total;
    };
    const Case cases[] = {
        { 7, true, 400, 400'000 }, // six of 60 s and a final estimate of 40 s
        { 7, true, 0, 420'000 },
        { 2, false, 0, 360'000 }, // unnumbered chunks count 180 s
        { 7, true, 500, 420'000 }, // the estimate (140 s) is past fallback + 10 s: dropped
        { 7, true, 300, 420'000 }, // negative remainder: dropped
        { 0, true, 400, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.totalSeconds);
        EXPECT_EQ(LectureTimeline(c.chunks, c.numbered, c.totalSeconds, 180).totalDuration(), c.total);
    }
}

TEST(LectureTimelineTest, KnownLengthsSetTheMedianAndTheFinalEstimate)
{
    LectureTimeline timeline(5, true, 275, 180);
    timeline.known() = { { 0, 60'000 }, { 1, 60'020 } };
    EXPECT_EQ(timeline.inferredFullChunkDuration(), 60'010);
    EXPECT_EQ(timeline.durationForIndex(2), 60'010);
    // 275,000 - (60,000 + 60,020 + 2 * 60,010) = 34,960: known lengths count as they are, the two
    // unknown chunks count the median, and the last chunk gets what is left.
    EXPECT_EQ(timeline.plausibleFinalDuration(), 34'960);
    EXPECT_EQ(timeline.totalDuration(), 275'000);

    // Implausible lengths and the last chunk's own never enter the median.
    timeline.known() = { { 0, 4'000 }, { 1, 700'000 }, { 2, 58'000 }, { 4, 30'000 } };
    EXPECT_EQ(timeline.inferredFullChunkDuration(), 58'000);
    timeline.known() = { { 0, 50'000 }, { 1, 61'000 }, { 2, 62'001 } };
    EXPECT_EQ(timeline.inferredFullChunkDuration(), 61'000);
    timeline.known() = { { 0, 50'000 }, { 1, 61'001 } };
    // An even count takes the mean of the middle two, cut to whole milliseconds: 111,001 / 2 gives
    // 55,500.
    EXPECT_EQ(timeline.inferredFullChunkDuration(), 55'500);
}

TEST(LectureTimelineTest, SeekWalkFindsTheChunk)
{
    LectureTimeline timeline(100, true, 0, 180);
    struct Case {
        qint64 target;
        LectureTimeline::Spot spot;
    };
    const Case cases[] = {
        { 0, { 0, 0 } }, { 59'999, { 0, 59'999 } }, { 60'000, { 1, 0 } }, { (61 * 60 + 30) * 1000, { 61, 30'000 } },
        { 6'000'000, { 99, 60'000 } }, // exactly the end
        { 9'000'000, { 99, 60'000 } }, // past it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        // A chunk's end belongs to the next chunk, so 60,000 is the start of chunk 1. The last
        // chunk has no next one and keeps its full length as the largest position.
        EXPECT_EQ(timeline.locate(c.target), c.spot);
    }
    // The position is held within the chunk: 90,000 counts as 60,000, which gives 2 * 60,000 +
    // 60,000, and -5 counts as 0.
    EXPECT_EQ(timeline.globalPosition(2, 90'000), 180'000);
    EXPECT_EQ(timeline.globalPosition(2, -5), 120'000);
    // Without chunks there is no length to cap by, so the target comes back unchanged.
    EXPECT_EQ(LectureTimeline().locate(5000), (LectureTimeline::Spot { 0, 5000 }));
}

TEST(LectureTimelineTest, TimeText)
{
    EXPECT_EQ(formatPlayerDuration(3'725'000), "01:02:05");
    EXPECT_EQ(formatPlayerDuration(65'999), "01:05");
    EXPECT_EQ(formatPlayerDuration(0), "00:00");
    EXPECT_EQ(formatPlayerDuration(-4000), "00:00");
}

} // namespace
