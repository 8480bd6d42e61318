#include <screenshot_taker.h>

#include <core/clock.h>
#include <core/log.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ivra::host;

TEST(ScreenshotTakerTest, GrabsTheFirstWindowOnceItHasSettled)
{
    ivra::ScopedFakeClock clock;
    ivra::LogCapture logs;
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/shots/first.png");
    QObject owner;
    new ScreenshotTaker(path, &owner);

    QWidget window;
    window.resize(120, 80);
    window.setStyleSheet(QStringLiteral("background: #3366ff"));
    window.show();

    clock->advance(ScreenshotTaker::kSettleMs - 1);
    EXPECT_FALSE(QFile::exists(path));
    clock->advance(1);
    const QImage shot(path, "PNG");
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(120, 80) * window.devicePixelRatio());
    EXPECT_EQ(shot.pixelColor(60, 40), QColor(0x33, 0x66, 0xff));
    EXPECT_TRUE(logs.contains(QStringLiteral("Screenshot written to")));

    clock->advance(ScreenshotTaker::kGiveUpMs);
    EXPECT_FALSE(logs.contains(QStringLiteral("No window was shown")));
}

TEST(ScreenshotTakerTest, GivesUpWhenNoWindowShows)
{
    ivra::ScopedFakeClock clock;
    ivra::LogCapture logs;
    QObject owner;
    new ScreenshotTaker(QStringLiteral("unused.png"), &owner);
    clock->advance(ScreenshotTaker::kGiveUpMs);
    EXPECT_TRUE(logs.contains(QStringLiteral("No window was shown")));
}
