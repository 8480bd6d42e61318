/*
 * Runs a stopwatch, its controller and the widget that shows it on a fake clock, so elapsed time
 * is exact and no test really waits. The fixture's makeTimer wires the three together and records
 * what the widget reports in changes and ended. Tests then start or stop through the controller,
 * advance the clock, and compare the raw time, the shown text and the recorded calls. makeTimer
 * has to come first in a timer test, because controller is null until then.
 */
#include "support/qt_printers.h"

#include <shell/media/flutter_flow_timer.h>
#include <shell/media/flutter_flow_timer_controller.h>

#include <core/clock.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace ivra::shell {
namespace {

// With hours switched off they fold into the minutes, so an hour and two minutes reads as 62
// minutes.
QString minutesAndSeconds(qint64 ms)
{
    return StopWatchTimer::displayTime(ms, { .hours = false, .milliSecond = false });
}

TEST(StopWatchTimerTest, DisplayTimeShowsTheChosenParts)
{
    struct Case {
        qint64 ms;
        StopWatchTimer::DisplayParts parts;
        const char *expected;
    };
    // Fractions are cut, not rounded: 3'723'456 ms is 1 h, 2 min, 3 s and 456 ms, and the last
    // part shows as .45.
    const Case cases[] = {
        { 600'000, { .hours = false, .milliSecond = false }, "10:00" },
        { 3'723'456, {}, "01:02:03.45" },
        { 3'723'456, { .hours = false, .milliSecond = false }, "62:03" },
        { 3'723'456, { .milliSecond = false }, "01:02:03" },
        { 0, { .hours = false }, "00:00.00" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(StopWatchTimer::displayTime(c.ms, c.parts), QString::fromUtf8(c.expected));
    }
}

struct Change {
    qint64 ms;
    QString text;
    bool refresh;
};

class TimerTest : public ::testing::Test {
protected:
    // The callbacks write into the fixture's own members, so the widget is tied to the fixture
    // that made it.
    FlutterFlowTimer *makeTimer(StopWatchMode mode, qint64 initialTime)
    {
        controller = new FlutterFlowTimerController(mode, *clock, &page);
        return new FlutterFlowTimer({ .initialTime = initialTime,
                                        .controller = controller,
                                        .getDisplayTime = minutesAndSeconds,
                                        .updateStateInterval = 1000,
                                        .onChanged =
                                            [this](qint64 ms, const QString &text, bool refresh) {
                                                // Calls without the refresh flag are kept too, so a
                                                // test can filter them itself.
                                                changes.push_back({ ms, text, refresh });
                                            },
                                        .onEnded = [this] { ++ended; } },
            &page);
    }

    // Declared before page and therefore destroyed after it, since the controller was given a
    // reference to this clock.
    ScopedFakeClock clock;
    QWidget page;
    FlutterFlowTimerController *controller = nullptr;
    std::vector<Change> changes;
    int ended = 0;
};

TEST_F(TimerTest, CountsUpWhileRunningAndKeepsItsTimeWhileStopped)
{
    FlutterFlowTimer *timer = makeTimer(StopWatchMode::countUp, 0);
    EXPECT_EQ(timer->text(), QStringLiteral("00:00"));
    controller->onStartTimer();
    // Half a second past the second: the raw time keeps it, while the text cuts 2.5 s down to
    // 00:02.
    clock->advance(2500);
    EXPECT_EQ(controller->timer()->rawTime(), 2500);
    EXPECT_EQ(timer->text(), QStringLiteral("00:02"));

    controller->onStopTimer();
    clock->advance(60'000);
    EXPECT_EQ(controller->timer()->rawTime(), 2500);
    controller->onStartTimer();
    // 2500 + 61'000 = 63'500 ms, so 01:03. The minute spent stopped would have made it 02:03.
    clock->advance(61'000);
    EXPECT_EQ(timer->text(), QStringLiteral("01:03"));
    EXPECT_EQ(ended, 0);
}

TEST_F(TimerTest, ChangeCallbackMarksTicksThatCrossTheIntervalAndEveryNotice)
{
    makeTimer(StopWatchMode::countUp, 0);
    controller->onStartTimer();
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(changes.back().refresh); // the start notifies
    // Drops the start's notice, which is flagged as well and would otherwise be collected below.
    changes.clear();

    clock->advance(2000);
    std::vector<qint64> refreshedAt;
    for (const Change &c : changes)
        if (c.refresh)
            refreshedAt.push_back(c.ms);
    EXPECT_EQ(refreshedAt, (std::vector<qint64> { 1000, 2000 }));
    EXPECT_EQ(changes.back().text, QStringLiteral("00:02"));

    controller->onStopTimer();
    // Stopping is flagged although the time still stands at 2000 and no further second was
    // crossed.
    EXPECT_TRUE(changes.back().refresh);
    EXPECT_EQ(changes.back().ms, 2000);
}

TEST_F(TimerTest, CountDownEndsExactlyAtZeroAndStays)
{
    FlutterFlowTimer *timer = makeTimer(StopWatchMode::countDown, 600'000);
    EXPECT_EQ(timer->text(), QStringLiteral("10:00"));
    controller->onStartTimer();
    clock->advance(1000);
    EXPECT_EQ(timer->text(), QStringLiteral("09:59"));
    // 1000 + 598'999 leaves 1 of the 600'000 ms. The text already reads zero by then, so it cannot
    // tell when the countdown ends; that is why ended is checked beside it.
    clock->advance(598'999);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(timer->text(), QStringLiteral("00:00")); // one millisecond left
    clock->advance(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(controller->isRunning());
    // More time must neither report the end again nor take the raw time below zero.
    clock->advance(10'000);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(controller->timer()->rawTime(), 0);
    EXPECT_EQ(timer->text(), QStringLiteral("00:00"));
}

TEST_F(TimerTest, DisposedControllerReleasesItsStopwatch)
{
    FlutterFlowTimer *timer = makeTimer(StopWatchMode::countUp, 0);
    controller->onStartTimer();
    clock->advance(1000);
    // A QPointer turns null when its object is deleted, so it can still be asked after the
    // stopwatch is gone.
    QPointer<StopWatchTimer> stopwatch = controller->timer();
    controller->dispose();
    // Deferred deletions wait for an event loop, and none is running here, so they are delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(stopwatch);
    EXPECT_EQ(controller->timer(), nullptr);
    // Starting a disposed controller has no effect: five seconds later the text still shows the
    // one second counted before.
    controller->onStartTimer();
    clock->advance(5000);
    EXPECT_EQ(timer->text(), QStringLiteral("00:01"));
}

} // namespace
} // namespace ivra::shell
