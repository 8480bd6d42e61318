/*
 * Checks an animation controller under a fake clock, which moves only when a test advances it, so
 * values at given times are exact. The first test runs a table of starts and compares value and
 * status after each advance. The others cover signals and timers around the end of a run, and
 * tweens read through a curve that overshoots.
 */
#include <ui/animation/animation_controller.h>
#include <ui/animation/settle_hold.h>
#include <ui/animation/tween.h>

#include <core/clock.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace ivra;
using namespace ivra::ui;

namespace {

struct Step {
    // Counted from the previous step, not from the start: 240, 224 and 16 add up to the 480 ms of
    // a full forward run.
    qint64 advanceMs;
    double value;
    AnimationStatus status;
};

} // namespace

TEST(AnimationControllerTest, ValuesAtKnownTimes)
{
    using S = AnimationStatus;
    struct Case {
        const char *name;
        // Runs once, before the first step; it may also set the controller up or schedule a later
        // call on the fake clock.
        std::function<void(AnimationController &)> start;
        std::vector<Step> steps;
    };
    // Values change once per 16 ms frame, so the times below sit on frame boundaries; the end of
    // a run lands exactly wherever it falls.
    const Case cases[] = {
        { "forward lands exactly on 1", [](AnimationController &c) { c.forward(); },
            { { 240, 0.5, S::Forward }, { 224, 464.0 / 480.0, S::Forward }, { 16, 1.0, S::Completed },
                { 100, 1.0, S::Completed } } },
        { "forward from the middle takes the remaining share", [](AnimationController &c) { c.forward(0.5); },
            { { 112, 0.5 + 112.0 / 480.0, S::Forward }, { 128, 1.0, S::Completed } } },
        { "reverse uses the reverse duration",
            [](AnimationController &c) {
                // Differs from the 480 ms forward duration, so 0.5 after 160 ms can only come from
                // the reverse one.
                c.setReverseDuration(320);
                c.reverse(1.0);
            },
            { { 160, 0.5, S::Reverse }, { 160, 0.0, S::Dismissed } } },
        { "animateTo follows its curve", [](AnimationController &c) { c.animateTo(0.8, 192, Curves::easeOutCubic); },
            { { 96, 0.8 * Curves::easeOutCubic.transform(0.5), S::Forward }, { 96, 0.8, S::Completed } } },
        { "repeat wraps", [](AnimationController &c) { c.repeat(false, 1600); },
            { { 400, 0.25, S::Forward }, { 1600, 0.25, S::Forward }, { 800, 0.75, S::Forward } } },
        { "repeat with reverse runs back and forth", [](AnimationController &c) { c.repeat(true, 1600); },
            { { 400, 0.25, S::Forward }, { 1600, 0.75, S::Reverse }, { 1600, 0.25, S::Forward } } },
        { "repeat starts from the current value",
            [](AnimationController &c) {
                // Half a leg is already behind it: 400 ms add 0.25, and 800 ms later the total is
                // 1.25 legs, so it is on the way back at 0.75.
                c.setValue(0.5);
                c.repeat(true, 1600);
            },
            { { 400, 0.75, S::Forward }, { 800, 0.75, S::Reverse } } },
        { "stop keeps the last frame's value and the status",
            [](AnimationController &c) {
                c.forward();
                // The stop falls between two frames: the last one came at 96 ms, and 96 / 480 is
                // the 0.2 that stays.
                singleShot(100, &c, [&c] { c.stop(); });
            },
            { { 100, 0.2, S::Forward }, { 300, 0.2, S::Forward } } },
        { "zero-length forward completes at once", [](AnimationController &c) { c.forward(1.0); },
            { { 0, 1.0, S::Completed } } },
    };
    for (const Case &c : cases) {
        // Each case gets a new clock, so the times in failure messages start at zero. It is
        // declared before the controller and so outlives it.
        ScopedFakeClock fake;
        AnimationController controller(nullptr, 480);
        c.start(controller);
        for (const Step &step : c.steps) {
            fake->advance(step.advanceMs);
            EXPECT_NEAR(controller.value(), step.value, 1e-9) << c.name << " at " << fake->elapsedMs();
            EXPECT_EQ(controller.status(), step.status) << c.name << " at " << fake->elapsedMs();
        }
    }
}

TEST(AnimationControllerTest, SignalsOnceAtTheEndsAndStopsTicking)
{
    ScopedFakeClock fake;
    AnimationController controller(nullptr, 450);
    QSignalSpy completed(&controller, &AnimationController::completed);
    QSignalSpy dismissed(&controller, &AnimationController::dismissed);
    QSignalSpy values(&controller, &AnimationController::valueChanged);

    controller.forward();
    EXPECT_TRUE(controller.isAnimating());
    EXPECT_EQ(SettleHold::count(), 1) << "a run that ends keeps a capture waiting";
    fake->advance(450);
    EXPECT_EQ(completed.count(), 1);
    EXPECT_FALSE(controller.isAnimating());
    EXPECT_EQ(SettleHold::count(), 0);
    // A finished run must leave no frame timer behind, or an idle controller would keep waking the
    // program.
    EXPECT_EQ(fake->pendingTimers(), 0);
    EXPECT_EQ(values.last().at(0).toDouble(), 1.0);

    controller.reverse();
    fake->advance(450);
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_EQ(controller.value(), 0.0);

    controller.repeat();
    EXPECT_EQ(SettleHold::count(), 0) << "a run that never ends does not";
    fake->advance(5000);
    controller.reset();
    // Repeating for 5000 ms adds no completed signal; the repeat and the reset together add a
    // single dismissed.
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(dismissed.count(), 2);
    EXPECT_FALSE(controller.isAnimating());
}

TEST(AnimationControllerTest, TweenEvaluatesThroughACurveWithoutClamping)
{
    ScopedFakeClock fake;
    AnimationController controller(nullptr, 384);
    const Tween<double> scale { 0.94, 1.0 };
    controller.forward();
    fake->advance(192);
    EXPECT_NEAR(
        scale.evaluate(controller, Curves::easeOutBack), 0.94 + 0.06 * Curves::easeOutBack.transform(0.5), 1e-12);
    // The overshoot passes the end value, as a dialog's scale does.
    fake->advance(60);
    // At 252 ms the last frame was the one at 240 ms, 0.625 of the run, where the curve is already
    // above 1.
    EXPECT_GT(scale.evaluate(controller, Curves::easeOutBack), 1.0);

    // Half of 255 is 127.5 and rounds up to 128, in the alpha channel too.
    EXPECT_EQ(lerp(QColor(0, 0, 0, 0), QColor(255, 255, 255, 255), 0.5), QColor(128, 128, 128, 128));
    // Going past the end is allowed, but a channel stops at its limit: 10 + 240 * 1.3 is 322,
    // which becomes 255.
    EXPECT_EQ(lerp(QColor(10, 0, 0), QColor(250, 0, 0), 1.3), QColor(255, 0, 0));
}
