/*
 * Checks the video widget with fake players, whose loading, failure and aspect ratio a test
 * triggers by hand. makePlayer builds the widget on a page, pushPage shows that page, and
 * finishLoading or fail then ends the loading state. The page has to be pushed before visibility
 * is checked, since a widget in a window that is not shown does not count as visible. The later
 * tests cover what pauses a video: another one starting, a page on top, or muted tickers.
 */
#include "shell/media/route_fixture.h"
#include "support/qt_printers.h"

#include <shell/media/flutter_flow_video_player.h>
#include <shell/media/ripple_spinner.h>

#include <ui/animation/ticker_mode.h>

#include <core/log.h>

#include <QLabel>

namespace ivra::shell {
namespace {

class VideoPlayerTest : public test::RouteFixture {
protected:
    // Takes the parameters by value, so it can fill in the path while a test names just the fields
    // it cares about.
    FlutterFlowVideoPlayer *makePlayer(QWidget *page, FlutterFlowVideoPlayerParams params = {})
    {
        params.path = QStringLiteral("/assets/videos/intro.mp4");
        return new FlutterFlowVideoPlayer(params, *fakes, page);
    }

    // The cast is unchecked. It holds because makePlayer hands the widget the fakes to get its
    // player from.
    static media::FakeVideoPlayer *fakeOf(FlutterFlowVideoPlayer *player)
    {
        return static_cast<media::FakeVideoPlayer *>(player->player());
    }

    // A label counts while it is visible, so one that is kept but hidden reads as gone.
    static bool showsText(QWidget *root, const QString &text)
    {
        for (auto *label : root->findChildren<QLabel *>())
            if (label->text() == text && label->isVisible())
                return true;
        return false;
    }
};

TEST_F(VideoPlayerTest, ShowsLoadingUntilReadyThenTheVideoAtItsAspectRatio)
{
    auto *page = new QWidget;
    FlutterFlowVideoPlayer *player = makePlayer(page, { .width = 320, .autoPlay = true });
    pushPage(page);
    EXPECT_EQ(fakeOf(player)->source(), QUrl::fromLocalFile(QStringLiteral("/assets/videos/intro.mp4")));
    EXPECT_TRUE(showsText(player, QStringLiteral("Loading")));
    EXPECT_TRUE(player->findChild<RippleSpinner *>()->isVisible());
    // 320 * 9 / 16 = 180.
    EXPECT_EQ(player->size(), QSize(320, 180)); // 16:9 until the video says otherwise

    // The height follows the reported ratio: 320 / (4 / 3) = 240. Nobody calls play here, so the
    // playing state below comes from autoPlay.
    fakeOf(player)->finishLoading(4.0 / 3.0);
    EXPECT_FALSE(showsText(player, QStringLiteral("Loading")));
    EXPECT_TRUE(player->player()->isVisible());
    EXPECT_TRUE(player->player()->isPlaying());
    EXPECT_EQ(player->size(), QSize(320, 240));
}

TEST_F(VideoPlayerTest, SizeFollowsGivenDimensionsElseTheScreenWidth)
{
    auto *page = new QWidget;
    // Both dimensions given: the ratio of 2.0 would ask for 200 x 100, but the 50 stands.
    FlutterFlowVideoPlayer *both = makePlayer(page, { .width = 200, .height = 50 });
    FlutterFlowVideoPlayer *screenWide = makePlayer(page);
    pushPage(page);
    fakeOf(both)->finishLoading(2.0);
    fakeOf(screenWide)->finishLoading(2.0);
    EXPECT_EQ(both->size(), QSize(200, 50));
    // Without dimensions the width is the window's, and the height is that width divided by the
    // ratio of 2.0.
    EXPECT_EQ(screenWide->size(), QSize(window.width(), window.width() / 2));
}

TEST_F(VideoPlayerTest, AnErrorReplacesThePlayerWithItsText)
{
    // Set up before the failure so that it catches the line. The label shows a general text, while
    // the cause is looked for in the log.
    LogCapture logs;
    auto *page = new QWidget;
    FlutterFlowVideoPlayer *player = makePlayer(page, { .width = 320 });
    pushPage(page);
    fakeOf(player)->fail(QStringLiteral("no decoder"));
    EXPECT_TRUE(showsText(player, QStringLiteral("Error playing video")));
    EXPECT_FALSE(showsText(player, QStringLiteral("Loading")));
    EXPECT_TRUE(logs.contains(QStringLiteral("Error playing video: no decoder")));
}

TEST_F(VideoPlayerTest, OnlyOneVideoPlaysAtATime)
{
    auto *page = new QWidget;
    FlutterFlowVideoPlayer *first = makePlayer(page, { .width = 100 });
    FlutterFlowVideoPlayer *second = makePlayer(page, { .width = 100 });
    pushPage(page);
    // nullopt stands for a video that reports no aspect ratio.
    fakeOf(first)->finishLoading(std::nullopt);
    fakeOf(second)->finishLoading(std::nullopt);
    first->player()->play();
    second->player()->play();
    EXPECT_FALSE(first->player()->isPlaying());
    EXPECT_TRUE(second->player()->isPlaying());

    // The player that played last goes away; the other one must still be able to start afterwards.
    delete second;
    first->player()->play();
    EXPECT_TRUE(first->player()->isPlaying());
}

TEST_F(VideoPlayerTest, CoveringPausesAndUncoveringResumesOnlyWithAutoplay)
{
    auto *page = new QWidget;
    FlutterFlowVideoPlayer *autoPlaying = makePlayer(page, { .width = 100, .autoPlay = true });
    pushPage(page);
    fakeOf(autoPlaying)->finishLoading(std::nullopt);
    ASSERT_TRUE(autoPlaying->player()->isPlaying());
    pushPage(new QLabel(QStringLiteral("next")));
    EXPECT_FALSE(autoPlaying->player()->isPlaying());
    popPage();
    EXPECT_TRUE(autoPlaying->player()->isPlaying());

    // This video was playing when it got covered, just like the first, yet it stays paused after
    // the pop. The autoPlay setting decides about resuming, not the earlier state.
    auto *other = new QWidget;
    FlutterFlowVideoPlayer *manual = makePlayer(other, { .width = 100 });
    pushPage(other);
    fakeOf(manual)->finishLoading(std::nullopt);
    manual->player()->play();
    pushPage(new QLabel(QStringLiteral("next")));
    popPage();
    EXPECT_FALSE(manual->player()->isPlaying());
}

TEST_F(VideoPlayerTest, MutedTickersPausePlayback)
{
    auto *page = new QWidget;
    FlutterFlowVideoPlayer *player = makePlayer(page, { .width = 100 });
    pushPage(page);
    fakeOf(player)->finishLoading(std::nullopt);
    player->player()->play();
    ui::TickerMode::setEnabled(page, false);
    // Muting is noticed by a periodic check, so the clock moves on by one check interval before
    // the result is read.
    ui::test::advance(*clock, FlutterFlowVideoPlayer::kMuteCheckMs);
    EXPECT_FALSE(player->player()->isPlaying());
}

} // namespace
} // namespace ivra::shell
