/*
 * Puts a LecturePlaylistPlayer card on a navigator page and checks that its label, slider, engine
 * and fake playlist player agree on one position. A test opens the card, holds, fails or releases
 * chunks at their source, acts through mouse, keyboard or slider, and moves the fake clock. The
 * engine speaks of a time in the whole recording, the player of a chunk and an offset inside it,
 * so many checks compare both. The other tests cover failed downloads, routes pushed over the
 * card, and pages closed while a download is pending.
 */
#include "lecture_test_support.h"
#include "player_card_support.h"

#include "ui/navigation/ui_test_support.h"

#include <lectures/engine/audio_cache.h>
#include <lectures/engine/lecture_player_engine.h>
#include <lectures/lecture_playlist_player.h>
#include <media/fake_media.h>
#include <media/fake_playlist_player.h>
#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

using namespace ivra;
using namespace ivra::lectures;
using ivra::media::FakePlaylistPlayer;

namespace {

// A time in the recording splits into chunk and offset by this length: 20'000 ms is chunk 3 at
// 2'000 ms, since 3 x 6'000 = 18'000.
constexpr int kCardChunkMs = 6'000;
constexpr int kChunks = 5; // 00:30 in all

// The card on a page of its own over a first page, in a phone-sized window, its chunks from an
// in-process source, on fake media, devices and time.
class LecturePlaylistPlayerTest : public LectureTest {
protected:
    LecturePlaylistPlayerTest()
        : m_chunks(kCardChunkMs)
        , m_navigator(new ui::Navigator(&m_window))
    {
        m_navigator->setGeometry(m_window.rect());
        m_navigator->show();
        // A bottom page, so that closeTopPage() has something to return to.
        m_navigator->pushRoute(new QWidget, {});
    }
    ~LecturePlaylistPlayerTest() override
    {
        // Deleted by hand because members go after this body: the pages and their cards end while
        // the window, the chunk source, the fake media and the fake device are still alive.
        delete m_navigator;
        ui::test::settle();
    }

    LecturePlaylistPlayer *openCard()
    {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        // The page is the card's parent, so the card dies with its route. The player is created
        // without a parent, which leaves the unique_ptr as its one owner.
        auto *card = new LecturePlaylistPlayer(
            { .audioUrls = FakeChunkSource::urls(kChunks), .title = QStringLiteral("Cell biology") },
            { .player = std::unique_ptr<media::PlaylistPlayer>(media::media().createPlaylistPlayer(nullptr)),
                .cacheFolder = cacheDir(),
                .download = m_chunks.download(),
                .clock = *m_clock },
            m_device->fakeLifecycle(), page);
        layout->addWidget(card);
        layout->addStretch();
        m_navigator->pushRoute(page, {});
        ui::test::advance(*m_clock, 0);
        return card;
    }
    // Opened, loaded, and the last chunk's length known.
    LecturePlaylistPlayer *openLoadedCard()
    {
        auto *card = openCard();
        // EXPECT and not ASSERT, which returns without a value and so does not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(runUntil([&] { return cardTimeText(card) == "00:00 / 00:30"; }, 10));
        return card;
    }
    // The page has to be destroyed on return, not just hidden: the test that closes a page with a
    // pending download checks its QPointer right after this call.
    void closeTopPage()
    {
        m_navigator->pop();
        ui::test::advance(*m_clock, 1000);
    }

    // The player created last, so after another openCard() this means the new card's player. It
    // needs a card opened first, as the list must not be empty.
    [[nodiscard]] FakePlaylistPlayer &player() { return *m_media->playlistPlayers().constLast(); }
    [[nodiscard]] int playerChunk() { return playingChunk(player()); }

    // Hidden labels do not count, so null also means that the row with this text is not on show.
    static QLabel *label(LecturePlaylistPlayer *card, const QString &text)
    {
        for (auto *candidate : card->findChildren<QLabel *>())
            if (candidate->text() == text && candidate->isVisible())
                return candidate;
        return nullptr;
    }
    // The accessible names Tab walks through inside the card, from the first control on.
    static QStringList tabOrder(LecturePlaylistPlayer *card)
    {
        QStringList names;
        // The bound ends the walk when no control in the card takes the focus.
        for (int i = 0; i < 12; ++i) {
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(from ? from : card->window(), Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            if (!focused || !card->isAncestorOf(focused)) {
                // Stops outside the card are skipped until the first name is found; after that,
                // leaving the card ends the walk.
                if (!names.isEmpty())
                    break;
                continue;
            }
            // A name met again means that the focus has come round. Controls in the card therefore
            // need different names to be listed.
            if (names.contains(focused->accessibleName()))
                break;
            names << focused->accessibleName();
        }
        return names;
    }
    bool finishSeek(LecturePlaylistPlayer *card)
    {
        return runUntil([&] { return !card->engine().isScrubbing(); }, 10);
    }

    // Members are built from top to bottom, so the fakes are in place before any widget, and the
    // window exists when the navigator takes it as parent.
    ui::ScopedFakeDevice m_device;
    media::ScopedFakeMedia m_media;
    FakeChunkSource m_chunks;
    ui::test::TestWindow m_window;
    ui::Navigator *m_navigator;
};

TEST_F(LecturePlaylistPlayerTest, ShowsTitleAndTimeAndSeeksAcrossChunks)
{
    // With chunk 0 held back the card cannot finish loading, so the busy state is there to be
    // seen.
    m_chunks.held() = { 0 };
    auto *card = openCard();
    EXPECT_NE(label(card, "Cell biology"), nullptr);
    EXPECT_TRUE(card->engine().isBusy()); // the spinner until the first chunks are in
    m_chunks.held().clear();
    m_chunks.release(0);
    ASSERT_TRUE(runUntil([&] { return cardTimeText(card) == "00:00 / 00:30"; }, 10));
    auto *slider = card->findChild<QSlider *>();
    ASSERT_NE(slider, nullptr);
    // The slider covers the whole recording in milliseconds, 5 x 6'000 = 30'000, not the current
    // chunk.
    EXPECT_EQ(slider->maximum(), kChunks * kCardChunkMs);

    const auto tap = [card](const char *name) {
        return [card, name] { QTest::mouseClick(cardButton(card, QString::fromUtf8(name)), Qt::LeftButton); };
    };
    // With the slider down, setSliderPosition() emits sliderMoved as a mouse drag does, and
    // setSliderDown(false) emits sliderReleased. The checks in between run before the release,
    // when no seek may have reached the player.
    const auto drag = [&](int toMs) {
        return [&, toMs] {
            const int chunk = playerChunk();
            const qint64 at = player().position();
            slider->setSliderDown(true);
            slider->setSliderPosition(toMs);
            // While dragging the time previews the thumb and the player stays where it was.
            EXPECT_EQ(cardTimeText(card), formatPlayerDuration(toMs) + " / 00:30");
            EXPECT_EQ(playerChunk(), chunk);
            EXPECT_EQ(player().position(), at);
            slider->setSliderDown(false);
        };
    };
    struct Step {
        const char *name;
        std::function<void()> act;
        int chunk;
        qint64 offsetMs;
        const char *time;
    };
    // Every step starts where the one before ended, so their order matters. 10'000 ms is chunk 1
    // at 4'000; 27'500 is chunk 4 at 3'500 and shows as 00:27, the half second cut off. Ten more
    // would be 37'500, which stops at 30'000: the end of chunk 4, not the start of a chunk 5.
    const Step steps[] = {
        { "+10 from the start", tap("forward 10"), 1, 4'000, "00:10 / 00:30" },
        { "+10 again", tap("forward 10"), 3, 2'000, "00:20 / 00:30" },
        { "-10", tap("replay 10"), 1, 4'000, "00:10 / 00:30" },
        { "the slider to 00:27.5", drag(27'500), 4, 3'500, "00:27 / 00:30" },
        { "+10 past the end", tap("forward 10"), 4, kCardChunkMs, "00:30 / 00:30" },
        { "the slider back to 00:03", drag(3'000), 0, 3'000, "00:03 / 00:30" },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // Chunk and offset are settled only once the engine stops scrubbing.
        ASSERT_TRUE(finishSeek(card));
        EXPECT_EQ(card->engine().currentIndex(), step.chunk);
        EXPECT_EQ(playerChunk(), step.chunk);
        EXPECT_EQ(player().position(), step.offsetMs);
        EXPECT_EQ(cardTimeText(card), step.time);
        EXPECT_EQ(slider->value(), card->engine().globalPositionMs());
        // Seeking a paused card leaves it paused.
        EXPECT_FALSE(player().isPlaying());
    }
}

TEST_F(LecturePlaylistPlayerTest, PlayPauseAndEveryButtonByKeyboard)
{
    auto *card = openLoadedCard();
    EXPECT_EQ(tabOrder(card), (QStringList { "replay 10", "play arrow", "forward 10" }));
    // The pointer is kept because the button's name follows its state: while playing it is
    // "pause", and a search for "play arrow" would miss it.
    QAbstractButton *play = cardButton(card, "play arrow");
    ASSERT_NE(play, nullptr);
    // The walk through the Tab stops moved the focus, so it is put back on the button.
    play->setFocus(Qt::TabFocusReason);

    QTest::keyClick(play, Qt::Key_Space);
    EXPECT_TRUE(player().isPlaying());
    EXPECT_EQ(play->accessibleName(), "pause");
    // Seven seconds cross the border at 6'000 ms, so the player has moved on to chunk 1 by itself.
    ui::test::advance(*m_clock, 7'000);
    EXPECT_EQ(cardTimeText(card), "00:07 / 00:30");
    EXPECT_EQ(playerChunk(), 1);

    QTest::keyClick(play, Qt::Key_Return);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(play->accessibleName(), "play arrow");
    ui::test::advance(*m_clock, 2'000);
    EXPECT_EQ(cardTimeText(card), "00:07 / 00:30");

    // A tap resumes where it paused.
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(player().isPlaying());
    ui::test::advance(*m_clock, 1'000);
    EXPECT_EQ(cardTimeText(card), "00:08 / 00:30");
}

TEST_F(LecturePlaylistPlayerTest, AFailedFirstChunkShowsTheErrorRowAndRefreshRetries)
{
    struct Case {
        const char *name;
        bool stalls; // else it answers 404
    };
    const Case cases[] = { { "a stalled download", true }, { "a missing chunk", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Not the copy the case before fetched.
        QDir(cacheDir()).removeRecursively();
        (c.stalls ? m_chunks.held() : m_chunks.failing()) = { 0 };
        auto *card = openCard();
        // The request has to be out before the clock moves, or the idle timeout below could pass
        // before there is a download to time out.
        ASSERT_TRUE(ivra::test::runWithoutTime([&] { return m_chunks.requestedChunks().contains(0); }));
        if (c.stalls) {
            EXPECT_TRUE(card->engine().isBusy());
            m_clock->advance(LectureAudioCache::kIdleTimeoutMs);
        }
        ASSERT_TRUE(runUntil([&] { return label(card, "Could not load recording") != nullptr; }, 10));
        EXPECT_FALSE(card->findChild<QSlider *>()->isVisible());
        EXPECT_EQ(tabOrder(card), QStringList { "refresh" });

        // Both are cleared so that the retry can succeed whichever way this case failed.
        m_chunks.held().clear();
        m_chunks.failing().clear();
        // The source's list of requests runs on across the cases, so the retry is counted from
        // here: one press of refresh makes one more request for chunk 0.
        const qsizetype tries = m_chunks.requestedChunks().count(0);
        QTest::mouseClick(cardButton(card, "refresh"), Qt::LeftButton);
        ASSERT_TRUE(runUntil([&] { return cardTimeText(card) == "00:00 / 00:30"; }, 10));
        EXPECT_EQ(m_chunks.requestedChunks().count(0), tries + 1);
        EXPECT_EQ(label(card, "Could not load recording"), nullptr);
        EXPECT_NE(cardButton(card, "play arrow"), nullptr);
        closeTopPage();
    }
}

TEST_F(LecturePlaylistPlayerTest, AFullPageOverItPausesAndRewindsButASheetOrDialogDoesNot)
{
    auto *card = openLoadedCard();
    struct Case {
        const char *name;
        ui::RouteOptions::Kind kind;
        bool keepsPlaying;
    };
    // One card goes through all the cases. The full page comes last because it is the one that
    // stops playback; after the dialog the card is still playing and needs no new click.
    const Case cases[] = {
        { "a dialog", ui::RouteOptions::Kind::Dialog, true },
        { "a sheet", ui::RouteOptions::Kind::Sheet, true },
        { "a full page", ui::RouteOptions::Kind::Page, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!player().isPlaying())
            QTest::mouseClick(cardButton(card, "play arrow"), Qt::LeftButton);
        ui::test::advance(*m_clock, 3'000);
        const qint64 before = card->engine().globalPositionMs();
        // From position 0 a rewind could not be told from standing still.
        ASSERT_GT(before, 0);
        m_navigator->pushRoute(new QWidget, { .kind = c.kind });
        for (int i = 0; i < 4; ++i)
            ui::test::advance(*m_clock, LecturePlaylistPlayer::kRouteWatchMs);
        EXPECT_EQ(player().isPlaying(), c.keepsPlaying);
        if (c.keepsPlaying) {
            // Playback ran on under the route without a gap: the position grew by exactly the time
            // that passed.
            EXPECT_EQ(card->engine().globalPositionMs(), before + 4 * LecturePlaylistPlayer::kRouteWatchMs);
        } else {
            EXPECT_EQ(cardTimeText(card), "00:00 / 00:30");
            EXPECT_EQ(playerChunk(), 0);
            EXPECT_EQ(player().position(), 0);
        }
        closeTopPage();
        // Coming back does not start it again.
        EXPECT_EQ(player().isPlaying(), c.keepsPlaying);
    }
}

TEST_F(LecturePlaylistPlayerTest, ClosingThePageWhileADownloadIsPendingIsHarmless)
{
    struct Case {
        const char *name;
        int heldChunk;
    };
    // Play is not pressed in either case, so chunk 2 is asked for by a paused card filling its
    // buffer.
    const Case cases[] = { { "a first chunk", 0 }, { "a chunk buffered ahead", 2 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_chunks.held() = { c.heldChunk };
        // A QPointer turns null when its object is destroyed, which makes the card's end visible
        // without touching it.
        const QPointer<LecturePlaylistPlayer> card = openCard();
        ASSERT_TRUE(runUntil([&] { return m_chunks.requestedChunks().contains(c.heldChunk); }, 10));
        closeTopPage();
        EXPECT_TRUE(card.isNull());
        // First the late answer arrives, then the idle timeout passes: both could call back into
        // the card that is gone.
        m_chunks.release(c.heldChunk);
        ui::test::settle();
        m_clock->advance(LectureAudioCache::kIdleTimeoutMs);
        ui::test::settle();
        m_chunks.held().clear();
    }
}

} // namespace
