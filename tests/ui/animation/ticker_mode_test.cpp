#include <ui/animation/animation_controller.h>
#include <ui/animation/ticker.h>
#include <ui/animation/ticker_mode.h>

#include <core/clock.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace ivra;
using namespace ivra::ui;

TEST(TickerModeTest, OffStageSubtreePausesAndResumesWithItsProgress)
{
    ScopedFakeClock fake;
    QWidget root;
    auto *tab = new QWidget(&root);
    auto *page = new QWidget(tab);
    auto *controller = new AnimationController(page, 1600);
    auto *elsewhere = new AnimationController(&root, 1600);

    controller->forward();
    elsewhere->forward();
    fake->advance(320);
    EXPECT_DOUBLE_EQ(controller->value(), 0.2);

    TickerMode::setEnabled(tab, false);
    EXPECT_FALSE(TickerMode::isEnabled(page));
    EXPECT_TRUE(TickerMode::isEnabled(&root));
    fake->advance(800);
    EXPECT_DOUBLE_EQ(controller->value(), 0.2);
    EXPECT_TRUE(controller->isAnimating());
    EXPECT_TRUE(controller->ticker()->isMuted());
    EXPECT_DOUBLE_EQ(elsewhere->value(), 0.7); // only the switched-off subtree stops

    TickerMode::setEnabled(tab, true);
    fake->advance(480);
    EXPECT_DOUBLE_EQ(controller->value(), 0.5);
    fake->advance(800);
    EXPECT_TRUE(controller->isCompleted());
}

TEST(TickerModeTest, ControllerStartedOffStageWaitsAndAMovedSubtreeFollowsItsNewAncestors)
{
    ScopedFakeClock fake;
    QWidget root;
    auto *offStage = new QWidget(&root);
    TickerMode::setEnabled(offStage, false);

    auto *page = new QWidget(offStage);
    AnimationController waiting(page, 160);
    waiting.forward();
    fake->advance(500);
    EXPECT_EQ(waiting.value(), 0.0);
    EXPECT_EQ(fake->pendingTimers(), 0); // no frames are spent while paused

    // A page built detached and then placed off stage stops within a frame.
    auto *later = new QWidget;
    AnimationController moved(later, 1600);
    moved.forward();
    fake->advance(160);
    later->setParent(offStage);
    fake->advance(800);
    EXPECT_NEAR(moved.value(), 0.1, 16.0 / 1600.0);

    page->setParent(&root);
    TickerMode::setEnabled(offStage, true); // any switch re-checks every bound ticker
    fake->advance(160);
    EXPECT_TRUE(waiting.isCompleted());
}

TEST(TickerModeTest, PerFrameTickerReportsElapsedTime)
{
    ScopedFakeClock fake;
    QWidget owner;
    Ticker ticker(&owner);
    std::vector<qint64> frames;
    QObject::connect(&ticker, &Ticker::tick, &owner, [&](qint64 e) { frames.push_back(e); });
    ticker.start();
    fake->advance(50);
    EXPECT_EQ(frames, (std::vector<qint64> { 16, 32, 48 }));
    TickerMode::setEnabled(&owner, false);
    fake->advance(1000);
    TickerMode::setEnabled(&owner, true);
    fake->advance(16);
    EXPECT_EQ(frames.back(), 66); // 50 before the pause, 16 after
    ticker.stop();
    fake->advance(100);
    EXPECT_EQ(frames.size(), 4u);
}

// A minimised or hidden window animates nothing, so it asks for no frames; back on screen its
// animations go on from where they were.
TEST(TickerModeTest, FollowedWindowStopsWhileMinimisedOrHidden)
{
    ScopedFakeClock fake;
    QWidget window;
    TickerMode::followWindow(&window);
    auto *controller = new AnimationController(new QWidget(&window), 1000);
    window.show();
    controller->forward();
    fake->advance(192); // whole frames, so values land on them

    struct Step {
        const char *name;
        std::function<void()> act;
        bool ticking;
    };
    const Step steps[] = {
        { "minimised", [&window] { window.showMinimized(); }, false },
        { "restored", [&window] { window.showNormal(); }, true },
        { "hidden", [&window] { window.hide(); }, false },
        { "shown", [&window] { window.show(); }, true },
    };
    double expected = 0.192;
    for (const Step &step : steps) {
        step.act();
        EXPECT_EQ(controller->ticker()->isTicking(), step.ticking) << step.name;
        fake->advance(96);
        if (step.ticking)
            expected += 0.096;
        EXPECT_NEAR(controller->value(), expected, 1e-9) << step.name;
    }
}

// Every running ticker rides one frame pulse (one timer of the clock's animation driver, and one
// wake for the nearest target time however many run), which stops once the last of them stops;
// a finite run still ends exactly on its duration.
TEST(TickerModeTest, RunningTickersShareOneFrameTimer)
{
    ScopedFakeClock fake;
    QWidget owner;
    AnimationController endless(&owner, 1000);
    AnimationController shortRun(&owner, 100);
    AnimationController longRun(&owner, 250);
    endless.repeat();
    fake->advance(5); // off the frame cadence
    shortRun.forward();
    longRun.forward();
    EXPECT_EQ(fake->pendingTimers(), 2);
    fake->advance(100);
    EXPECT_TRUE(shortRun.isCompleted());
    fake->advance(149);
    EXPECT_FALSE(longRun.isCompleted());
    fake->advance(1);
    EXPECT_TRUE(longRun.isCompleted());
    EXPECT_EQ(fake->pendingTimers(), 1);
    endless.stop();
    fake->advance(0); // Qt stops its driver on the next turn of posted events
    EXPECT_EQ(fake->pendingTimers(), 0);
}

// A repeating run idle for the rest of its cycle skips the frames others need and, alone, lets
// the frame timer sleep until the next cycle starts.
TEST(TickerModeTest, IdleTickerSkipsFramesAndLetsTheDriverSleep)
{
    ScopedFakeClock fake;
    QWidget owner;
    AnimationController cycle(&owner, 1000);
    cycle.repeat();
    fake->advance(496);
    EXPECT_DOUBLE_EQ(cycle.value(), 0.496);
    cycle.idleUntilNextCycle();

    // No frame is due at 512: a ticker started at 500 keeps a cadence of its own.
    fake->advance(4);
    Ticker other(&owner);
    std::vector<qint64> frames;
    QObject::connect(&other, &Ticker::tick, &owner, [&frames](qint64 e) { frames.push_back(e); });
    other.start();
    fake->advance(40);
    EXPECT_EQ(frames, (std::vector<qint64> { 16, 32 }));

    // Its frames at 516 + 16k pass the idle run by until the first one after the cycle's end.
    fake->advance(1010 - 540);
    EXPECT_DOUBLE_EQ(cycle.value(), 0.496);
    fake->advance(2);
    EXPECT_DOUBLE_EQ(cycle.value(), 0.012);

    // Alone again, it is woken on the cycle's end itself.
    other.stop();
    cycle.idleUntilNextCycle();
    fake->advance(1999 - 1012);
    EXPECT_DOUBLE_EQ(cycle.value(), 0.012);
    fake->advance(17);
    EXPECT_DOUBLE_EQ(cycle.value(), 0.016);
    EXPECT_EQ(fake->pendingTimers(), 1);
}
