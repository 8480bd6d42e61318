/*
 * Drives ScreenshotTaker with a fake clock, so the waiting times pass at once through advance().
 * SetUp creates the taker before any window is shown; a test then shows the window or not, and
 * sets whether something is moving. The results are read from the image file and the captured log.
 */
#include <screenshot_taker.h>

#include <core/clock.h>
#include <core/log.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ivra::host;

namespace {

class ScreenshotTakerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QElapsedTimer started;
        started.start();
        // The callback reads the flag anew at each call, so a test can change it after the taker
        // has been created.
        new ScreenshotTaker(
            path, started, [this] { return moving; }, &owner);
        window.resize(120, 80);
        window.setStyleSheet(QStringLiteral("background: #3366ff"));
    }

    // Order matters here: path reads dir in its initializer, and the clock, being first, outlives
    // the other members.
    ivra::ScopedFakeClock clock;
    ivra::LogCapture logs;
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/shots/first.png");
    QObject owner;
    QWidget window;
    bool moving = false;
};

TEST_F(ScreenshotTakerTest, GrabsTheFirstWindowOnceNothingIsMoving)
{
    moving = true;
    window.show();
    clock->advance(5000);
    EXPECT_FALSE(QFile::exists(path)) << "an animation that ends is still running";

    moving = false;
    clock->advance(ScreenshotTaker::kQuietMs);
    EXPECT_FALSE(QFile::exists(path)) << "a quiet moment is not yet settled";
    // The quiet time alone isn't enough; the picture must be there two polls later.
    clock->advance(2 * ScreenshotTaker::kPollMs);
    const QImage shot(path, "PNG");
    ASSERT_FALSE(shot.isNull());
    // The image is in device pixels: at a ratio of 2 the 120 by 80 window gives 240 by 160.
    EXPECT_EQ(shot.size(), QSize(120, 80) * window.devicePixelRatio());
    EXPECT_EQ(shot.pixelColor(60, 40), QColor(0x33, 0x66, 0xff));
    EXPECT_TRUE(logs.contains(QStringLiteral("Settled after")));
    EXPECT_TRUE(logs.contains(QStringLiteral("Screenshot written to")));

    // Once the picture is taken, passing the give-up time must not report a missing window.
    clock->advance(ScreenshotTaker::kGiveUpMs);
    EXPECT_FALSE(logs.contains(QStringLiteral("No window was shown")));
}

TEST_F(ScreenshotTakerTest, APageThatNeverStopsIsCapturedAtTheCap)
{
    moving = true;
    window.show();
    // Stops one poll short of the cap, then goes to one poll past it.
    clock->advance(ScreenshotTaker::kSettleCapMs - ScreenshotTaker::kPollMs);
    EXPECT_FALSE(QFile::exists(path));
    clock->advance(2 * ScreenshotTaker::kPollMs);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(logs.contains(QStringLiteral("Still moving after")));
}

TEST_F(ScreenshotTakerTest, GivesUpWhenNoWindowShows)
{
    clock->advance(ScreenshotTaker::kGiveUpMs);
    EXPECT_TRUE(logs.contains(QStringLiteral("No window was shown")));
}

} // namespace
