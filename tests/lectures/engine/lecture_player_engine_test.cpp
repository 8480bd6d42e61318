#include "../lecture_test_support.h"

#include <lectures/engine/lecture_player_engine.h>
#include <media/fake_playlist_player.h>
#include <support/virtual_time.h>

#include <QCoreApplication>
#include <QPointer>

using namespace ivra;
using namespace ivra::lectures;
using ivra::media::FakePlaylistPlayer;

namespace {

constexpr int kChunkMs = 6'000; // short, yet long enough to count as a real chunk

// A lecture of numbered six-second chunks from an in-process source, played by the fake player.
class LecturePlayerEngineTest : public LectureTest {
protected:
    LecturePlayerEngineTest()
        : m_chunks(kChunkMs)
    {
        auto player = std::make_unique<FakePlaylistPlayer>(nullptr);
        m_player = player.get();
        m_engine = new LecturePlayerEngine(nullptr, { std::move(player), cacheDir(), m_chunks.download(), *m_clock });
    }
    ~LecturePlayerEngineTest() override
    {
        delete m_engine;
        settle(); // the downloads it left end at the loop's next turn
    }

    [[nodiscard]] QList<int> requestedChunks() const { return m_chunks.requestedChunks(); }
    [[nodiscard]] static QStringList urls(int count) { return FakeChunkSource::urls(count); }

    void open(int chunks, int totalSeconds = 0)
    {
        m_engine->setInputs(totalSeconds, 180);
        m_engine->setUrls(urls(chunks));
    }
    // Runs what the loop has to do, without moving virtual time.
    void settle()
    {
        (void)ivra::test::runWithoutTime([] { return false; });
    }
    static bool waitFor(const std::function<bool()> &done) { return ivra::test::runWithoutTime(done); }
    // Seeks and lets virtual time run, while no download is under way, until the seek has ended.
    bool seekTo(qint64 ms)
    {
        bool done = false;
        (void)ivra::test::collect(m_engine->requestSeek(ms), &done);
        return ivra::test::runVirtual(
            *m_clock, [&] { return done; }, 4'000, 10);
    }

    FakeChunkSource m_chunks;
    FakePlaylistPlayer *m_player;
    LecturePlayerEngine *m_engine;
};

TEST_F(LecturePlayerEngineTest, LoadsTwoChunksThenBuffersAheadAndProbesTheLast)
{
    open(10);
    EXPECT_EQ(m_engine->phase(), LecturePlayerEngine::Phase::Loading);
    ASSERT_TRUE(waitFor([&] { return m_engine->appendedCount() == 3; }));
    settle();
    const QList<int> chunks = requestedChunks();
    ASSERT_GE(chunks.size(), 4);
    EXPECT_EQ(chunks.mid(0, 2), (QList<int> { 0, 1 }));
    EXPECT_EQ(QSet<int>(chunks.begin(), chunks.end()), (QSet<int> { 0, 1, 2, 9 }));
    EXPECT_FALSE(m_engine->isLoading());
    EXPECT_EQ(m_engine->totalMs(), 10 * kChunkMs); // the median of the known chunks, the last one exact
    EXPECT_EQ(m_player->count(), 3);
    EXPECT_EQ(m_engine->timeText(), "00:00 / 01:00");
}

TEST_F(LecturePlayerEngineTest, PlaybackRunsAcrossChunksAndAFarSeekFetchesOnlyWhatItPlays)
{
    open(20);
    ASSERT_TRUE(waitFor([&] { return m_engine->appendedCount() == 3; }));
    QCoro::waitFor(m_engine->togglePlayback());
    EXPECT_TRUE(m_engine->isPlaying());
    ASSERT_TRUE(runUntil([&] { return m_engine->currentIndex() == 2; }));
    ASSERT_TRUE(waitFor([&] { return m_engine->appendedCount() == 5; }));
    EXPECT_EQ(m_engine->globalPositionMs() / kChunkMs, 2);
    settle();

    // A jump far ahead starts a playlist at its chunk instead of fetching every chunk before it.
    const qsizetype before = requestedChunks().size();
    ASSERT_TRUE(seekTo(9 * kChunkMs + 500));
    EXPECT_EQ(m_engine->currentIndex(), 9);
    EXPECT_EQ(m_engine->windowStart(), 9);
    EXPECT_EQ(m_player->items().first().tag, 9);
    EXPECT_NEAR(double(m_player->position()), 500, 250);
    EXPECT_TRUE(m_engine->isPlaying()); // it was playing before the seek
    settle();
    EXPECT_EQ(requestedChunks().mid(before), (QList<int> { 9, 10, 11 }));
    // and plays on across that playlist's chunks.
    ASSERT_TRUE(runUntil([&] { return m_engine->currentIndex() == 10; }));
    EXPECT_EQ(m_player->currentIndex(), 1);
    EXPECT_EQ(m_engine->globalPositionMs() / kChunkMs, 10);
}

TEST_F(LecturePlayerEngineTest, ChunksBeforeAFarSeeksPlaylistAreReachedAgain)
{
    m_chunks.lengthsMs()[29] = 3'000;
    open(30);
    ASSERT_TRUE(waitFor([&] { return m_engine->timeText() == "00:00 / 02:57"; }));
    QCoro::waitFor(m_engine->togglePlayback());
    ASSERT_TRUE(seekTo(25 * kChunkMs));
    ASSERT_EQ(m_engine->windowStart(), 25);

    // Back before that playlist: the chunk comes from the cache.
    ASSERT_TRUE(seekTo(kChunkMs + 200));
    EXPECT_EQ(m_engine->windowStart(), 1);
    EXPECT_EQ(m_engine->currentIndex(), 1);
    EXPECT_EQ(requestedChunks().count(1), 1);
    EXPECT_TRUE(m_engine->isPlaying());

    // Play after the end starts again at 00:00, wherever the playlist began.
    ASSERT_TRUE(seekTo(m_engine->totalMs() - 100));
    ASSERT_TRUE(runUntil([&] { return m_player->state().processing == media::ProcessingState::Completed; }, 10));
    QCoro::waitFor(m_engine->togglePlayback());
    ASSERT_TRUE(runUntil([&] { return !m_engine->isScrubbing(); }, 10));
    EXPECT_EQ(m_engine->windowStart(), 0);
    EXPECT_TRUE(m_engine->isPlaying());
    EXPECT_LT(m_engine->globalPositionMs(), 500);

    // Leaving the page rewinds to 00:00 from a later playlist too, and stays paused.
    ASSERT_TRUE(seekTo(20 * kChunkMs));
    m_engine->pauseAndResetForNavigation();
    ASSERT_TRUE(runUntil([&] { return !m_engine->isScrubbing(); }, 10));
    EXPECT_EQ(m_engine->windowStart(), 0);
    // Every playlist's lengths went to their own chunks.
    EXPECT_EQ(m_engine->timeText(), "00:00 / 02:57");
    EXPECT_FALSE(m_player->isPlaying());
}

TEST_F(LecturePlayerEngineTest, TheFirstChunksWinOverAFarSeekMadeWhileTheyLoad)
{
    m_chunks.held() = { 1 };
    open(30);
    ASSERT_TRUE(ivra::test::runVirtual(
        *m_clock, [&] { return requestedChunks().contains(1); }, 1'000));
    ASSERT_TRUE(seekTo(25 * kChunkMs));
    ASSERT_EQ(m_engine->windowStart(), 25);
    m_chunks.release(1);
    // The third chunk comes after any batch the seek still had on its way; nothing is left to fetch.
    ASSERT_TRUE(ivra::test::runVirtual(
        *m_clock, [&] { return m_engine->appendedCount() == 3 && !ivra::test::realWorkInFlight(); }, 1'000));
    EXPECT_FALSE(m_engine->isLoading());
    EXPECT_EQ(m_engine->windowStart(), 0);
    EXPECT_EQ(m_player->items().first().tag, 0);
    EXPECT_EQ(m_engine->appendedCount(), 3);
    EXPECT_EQ(m_engine->timeText(), "00:00 / 03:00");
    EXPECT_FALSE(requestedChunks().contains(10)); // the seek's buffering target went with it
}

TEST_F(LecturePlayerEngineTest, AFailingChunkIsRetriedWithBackOffNotInALoop)
{
    m_chunks.failing() = { 2 };
    open(6);
    const auto failures = [&] {
        return m_log.lines().filter("LecturePlaylistPlayer prebuffer batch starting at chunk 3 warning").size();
    };
    const auto tries = [&] { return requestedChunks().count(2); };
    ASSERT_TRUE(waitFor([&] { return failures() == 1; }));
    settle();
    EXPECT_EQ(tries(), 1);
    m_clock->advance(900);
    settle();
    EXPECT_EQ(tries(), 1);
    m_clock->advance(100);
    ASSERT_TRUE(waitFor([&] { return failures() == 2; }));
    EXPECT_EQ(tries(), 2);
    m_clock->advance(1999);
    settle();
    EXPECT_EQ(tries(), 2); // the second wait is twice as long
    m_clock->advance(1);
    ASSERT_TRUE(waitFor([&] { return failures() == 3; }));
    // The chunk comes back: the next try appends it and goes on.
    m_chunks.failing().clear();
    m_clock->advance(4000);
    ASSERT_TRUE(waitFor([&] { return m_engine->appendedCount() == 3; }));
    EXPECT_FALSE(m_engine->error());
}

TEST_F(LecturePlayerEngineTest, AStalledDownloadEndsInTheErrorRowAndARetryReloads)
{
    m_chunks.held() = { 0 };
    open(3);
    ASSERT_TRUE(waitFor([&] { return !requestedChunks().isEmpty(); }));
    m_clock->advance(LectureAudioCache::kIdleTimeoutMs);
    ASSERT_TRUE(waitFor([&] { return m_engine->error().has_value(); }));
    EXPECT_EQ(*m_engine->error(), "Could not load recording");
    EXPECT_FALSE(m_engine->isBusy());
    EXPECT_TRUE(m_log.contains("LecturePlaylistPlayer load error: "));

    m_chunks.held().clear();
    QCoro::waitFor(m_engine->togglePlayback());
    EXPECT_FALSE(m_engine->error());
    EXPECT_GE(m_engine->appendedCount(), 2);
}

TEST_F(LecturePlayerEngineTest, ErrorsShownForTheFirstChunks)
{
    struct Case {
        QStringList urls;
        QString shown;
    };
    const QString opus = QStringLiteral("https://chunks.test/a/voice.opus");
    const Case cases[] = {
        { {}, "No audio available" },
        { { " ", "" }, "No audio available" },
        { { opus }, "Recording format is not supported on iPhone" },
        { { QStringLiteral("https://chunks.test/x/chunk_000404.wav") }, "Could not load recording" },
    };
    m_chunks.failing() = { 404 };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        m_engine->setUrls(c.urls);
        ASSERT_TRUE(waitFor([&] { return m_engine->error().has_value(); }));
        EXPECT_EQ(*m_engine->error(), c.shown);
    }
}

TEST_F(LecturePlayerEngineTest, NewChunksJoinWithoutInterruptingPlayback)
{
    open(3);
    ASSERT_TRUE(waitFor([&] { return m_engine->appendedCount() == 3; }));
    QCoro::waitFor(m_engine->togglePlayback());
    m_clock->advance(400);
    m_engine->setUrls(urls(5));
    EXPECT_TRUE(m_engine->isPlaying());
    EXPECT_EQ(m_player->count(), 3);
    EXPECT_EQ(m_engine->urls().size(), 5);
    EXPECT_EQ(m_engine->totalMs(), 5 * kChunkMs);
    // They are fetched once playback comes within two chunks of them.
    ASSERT_TRUE(runUntil([&] { return m_engine->appendedCount() == 4; }, 100));
    EXPECT_EQ(m_engine->currentIndex(), 1);
}

TEST_F(LecturePlayerEngineTest, StalePositionOfThePreviousChunkIsDropped)
{
    open(3);
    ASSERT_TRUE(waitFor([&] { return m_engine->appendedCount() == 3; }));
    m_player->seek(0, 1);
    m_clock->advance(300);
    Q_EMIT m_player->positionChanged(5'800);
    EXPECT_EQ(m_engine->globalPositionMs(), kChunkMs);
    Q_EMIT m_player->positionChanged(400);
    EXPECT_EQ(m_engine->globalPositionMs(), kChunkMs + 400);
    Q_EMIT m_player->positionChanged(5'500); // the hold-off ended with the small report
    EXPECT_EQ(m_engine->globalPositionMs(), kChunkMs + 5'500);
}

TEST_F(LecturePlayerEngineTest, PlaybackContinuesWhenTheMissingNextChunkArrives)
{
    open(2);
    ASSERT_TRUE(waitFor([&] { return m_engine->appendedCount() == 2; }));
    m_chunks.held() = { 2 };
    m_engine->setUrls(urls(3));
    ASSERT_TRUE(waitFor([&] { return requestedChunks().contains(2); }));
    QCoro::waitFor(m_engine->togglePlayback());
    ASSERT_TRUE(runUntil([&] { return m_player->state().processing == media::ProcessingState::Completed; }));
    EXPECT_EQ(m_player->currentIndex(), 1);
    m_chunks.release(2);
    ASSERT_TRUE(runUntil([&] { return m_player->currentIndex() == 2 && m_player->isPlaying(); }));

    // Paused by the student, the end of the playlist stays the end.
    m_engine->setUrls(urls(3));
    QCoro::waitFor(m_engine->togglePlayback());
    EXPECT_FALSE(m_player->isPlaying());
}

TEST_F(LecturePlayerEngineTest, BackgroundAndNavigationPauses)
{
    open(3);
    ASSERT_TRUE(waitFor([&] { return m_engine->appendedCount() == 3; }));
    QCoro::waitFor(m_engine->togglePlayback());
    m_clock->advance(1600);
    m_engine->pauseForBackground();
    EXPECT_FALSE(m_player->isPlaying());
    EXPECT_EQ(m_engine->globalPositionMs(), 1600);
    QCoro::waitFor(m_engine->togglePlayback());
    m_engine->pauseAndResetForNavigation();
    EXPECT_FALSE(m_player->isPlaying());
    EXPECT_EQ(m_engine->timeText(), "00:00 / 00:18");
}

TEST_F(LecturePlayerEngineTest, ClosingWhileADownloadOrASeekIsPendingIsHarmless)
{
    m_chunks.held() = { 2, 3, 4, 5 };
    open(6);
    ASSERT_TRUE(waitFor([&] { return m_engine->appendedCount() == 2; }));
    auto seek = m_engine->requestSeek(2 * kChunkMs + 500);
    ASSERT_TRUE(waitFor([&] { return requestedChunks().contains(2); }));
    delete m_engine;
    m_engine = nullptr;
    m_chunks.release(2);
    settle();
    m_clock->advance(1000);
    settle();
    SUCCEED();
}

// The one case over a socket: the engine's own download fetches the chunks from a local server,
// and playback runs on across them in virtual time.
using LecturePlayerWireTest = LectureTest;

TEST_F(LecturePlayerWireTest, PlaysChunksFetchedOverTheNetwork)
{
    ChunkServer server(kChunkMs);
    LecturePlayerEngine engine(nullptr,
        { .player = std::make_unique<FakePlaylistPlayer>(nullptr), .cacheFolder = cacheDir(), .clock = *m_clock });
    engine.setInputs(0, 180);
    engine.setUrls(server.urls(3));
    ASSERT_TRUE(runUntil([&] { return engine.appendedCount() == 3; }));
    EXPECT_EQ(engine.timeText(), "00:00 / 00:18");
    QCoro::waitFor(engine.togglePlayback());
    ASSERT_TRUE(runUntil([&] { return engine.currentIndex() == 2; }));
    EXPECT_EQ(server.requestCount(), 3);
}

} // namespace
