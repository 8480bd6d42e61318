/*
 * Checks the waiting screen shown while a slow task runs: the arithmetic from time to fraction,
 * step and label, the screen itself in virtual time, and the coroutine that opens the screen as a
 * route, awaits the task and takes the route away again. The coroutine tests start it through
 * collect, advance the fake clock to the task's end, then look at both the outcome and the
 * navigator's routes. An outcome is a value, an empty optional when the screen was closed early,
 * or the task's error.
 */
#include <ui_kit/progress/run_with_thinking.h>
#include <ui_kit/progress/thinking_progress.h>
#include <ui_kit/progress/thinking_screen.h>

#include <ui/animation/curves.h>
#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>

#include <core/clock.h>

#include "ui/navigation/ui_test_support.h"

#include <QLabel>

#include <algorithm>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

using ivra::test::collect;
using ui::test::advance;
using ui::test::settle;

// The fraction climbs to kCeiling, shown as 95%, and not to 1. The step is the share of that
// ceiling times the number of steps, rounded down and held at the last index: at t = 1 with four
// steps the product is 4, but the expected step is 3.
TEST(ThinkingProgressTest, StepsFollowTheEasedShare)
{
    struct Case {
        const char *name;
        double t;
        int n;
        int step;
        QString label;
    };
    const Case cases[] = {
        { "start", 0, 4, 0, QStringLiteral("0%") },
        { "the last of four keeps spinning at the end", 1, 4, 3, QStringLiteral("95%") },
        { "third of three keeps spinning at the end", 1, 3, 2, QStringLiteral("95%") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double f = ThinkingProgress::fraction(c.t);
        EXPECT_EQ(ThinkingProgress::step(f, c.n), c.step);
        EXPECT_EQ(ThinkingProgress::label(f), c.label);
    }
    // With three steps the second is ticked once the eased share passes two thirds.
    const double justBefore = 2.0 / 3 - 1e-6;
    const double justAfter = 2.0 / 3 + 1e-6;
    // step() takes the displayed fraction, so the eased share is scaled by kCeiling first. Three
    // times the share is then just under 2 here, giving step 1, and just over 2 in the next line,
    // giving step 2.
    EXPECT_EQ(ThinkingProgress::step(justBefore * ThinkingProgress::kCeiling, 3), 1);
    EXPECT_EQ(ThinkingProgress::step(justAfter * ThinkingProgress::kCeiling, 3), 2);
    EXPECT_EQ(ThinkingProgress::label(0.005), QStringLiteral("1%")) << "halves round away from zero";
}

class ThinkingScreenTest : public ::testing::Test {
protected:
    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    ui::test::TestWindow window;
};

TEST_F(ThinkingScreenTest, FourStepsOverSixteenSecondsInVirtualTime)
{
    IvraThinkingScreen screen(&window, ivraThinkingSolving(), 16, &device->haptics());
    screen.resize(window.size());
    screen.show();
    EXPECT_EQ(screen.currentStep(), 0) << "the first step is in progress at once";
    EXPECT_EQ(screen.progressLabel(), QStringLiteral("0%"));

    int lastStep = 0;
    double lastFraction = 0;
    // Sixty rounds of 500 ms make 30 s, almost twice the 16 s the screen was given, so the later
    // rounds check that it waits at its ceiling without moving on or back.
    for (int ms = 0; ms < 30'000; ms += 500) {
        advance(*clock, 500);
        EXPECT_GE(screen.currentStep(), lastStep);
        EXPECT_GE(screen.fraction(), lastFraction);
        EXPECT_LE(screen.fraction(), 0.95);
        lastStep = screen.currentStep();
        lastFraction = screen.fraction();
    }
    EXPECT_EQ(screen.currentStep(), 3) << "the last step is not done before the answer";
    EXPECT_EQ(screen.progressLabel(), QStringLiteral("95%"));
    // One light tick per new step, no more while it waits at 95 %.
    const auto &haptics = device->fakeHaptics().calls();
    // Going from step 0 to step 3 makes three changes; the first step, already in progress when
    // the screen opens, gives no tick.
    EXPECT_EQ(std::count(haptics.begin(), haptics.end(), ui::HapticKind::LightImpact), 3);
}

TEST_F(ThinkingScreenTest, ThreeStepsLeaveTheLastOneSpinning)
{
    IvraThinkingScreen screen(&window, ivraThinkingSimilar(), 12, &device->haptics());
    screen.show();
    // Six of the twelve seconds is t = 0.5. The fraction is the eased share times 0.95, while the
    // step comes from the eased share before that scaling.
    advance(*clock, 6000);
    const double eased = ui::Curves::easeOutCubic.transform(0.5);
    EXPECT_NEAR(screen.fraction(), eased * 0.95, 0.01);
    EXPECT_EQ(screen.currentStep(), int(eased * 3));
    advance(*clock, 60'000);
    EXPECT_EQ(screen.currentStep(), 2);
    EXPECT_EQ(screen.progressLabel(), QStringLiteral("95%"));
}

// Puts a home page on a real navigator, so that the screen opens over something and the tests can
// tell which routes remain. The window is declared after the clock and the device, so it is
// destroyed before them.
class RunWithThinkingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        navigator = ui::test::showNavigator(window);
        home = new QLabel(QStringLiteral("home"));
        navigator->pushRoute(home, {});
    }

    // A server call that answers after ms with value, or fails when value is empty.
    static std::function<QCoro::Task<Result<QString>>()> call(int ms, QString value)
    {
        // The lambda only hands its captures on. As by-value parameters they live in the
        // coroutine's own frame, so the suspended call does not depend on the lambda object still
        // existing.
        return [ms, value] { return answerAfter(ms, value); };
    }
    static QCoro::Task<Result<QString>> answerAfter(int ms, QString value)
    {
        // Suspends until the fake clock has advanced by ms, so the answer arrives inside a test's
        // advance() call.
        co_await delay(ms);
        if (value.isEmpty())
            co_return Error { QStringLiteral("deadline-exceeded"), QStringLiteral("too slow"), {} };
        co_return value;
    }

    // Searches all the routes and not just the top one, so the screen is also found when another
    // page covers it. Null means that it is gone.
    [[nodiscard]] ui::Route *thinkingRoute() const
    {
        for (ui::Route *route : navigator->routes()) {
            if (route->page()->findChild<IvraThinkingScreen *>())
                return route;
        }
        return nullptr;
    }

    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    ui::test::TestWindow window;
    ui::Navigator *navigator = nullptr;
    QWidget *home = nullptr;
};

using Outcome = Result<std::optional<QString>>;

TEST_F(RunWithThinkingTest, ReturnsTheResultAndClosesTheScreen)
{
    for (const int ms : { 100, 5000 }) {
        SCOPED_TRACE(ms);
        std::optional<Outcome> outcome;
        collect(
            ivraRunWithThinking<QString>(home, call(ms, QStringLiteral("x = 2")), ivraThinkingSimilar(), nullptr, 12),
            &outcome);
        // The clock has not moved yet, so the task cannot have answered: the screen must open
        // before the result is known.
        settle();
        ASSERT_NE(thinkingRoute(), nullptr) << "the screen opens even for a quick task";
        advance(*clock, ms);
        ASSERT_TRUE(outcome && outcome->ok());
        EXPECT_EQ(outcome->value(), QStringLiteral("x = 2"));
        EXPECT_EQ(thinkingRoute(), nullptr);
        EXPECT_EQ(navigator->routes().size(), 1);
        // Lets the transition's time pass before the next round opens a screen of its own.
        advance(*clock, ThinkingDialog::kTransitionMs);
    }
}

TEST_F(RunWithThinkingTest, AScreenClosedByOthersGivesNothingAndPopsNothingMore)
{
    std::optional<Outcome> outcome;
    collect(
        ivraRunWithThinking<QString>(home, call(3000, QStringLiteral("x")), ivraThinkingSolving(), nullptr), &outcome);
    advance(*clock, 1000);
    // Takes the thinking screen off 1000 ms into a 3000 ms task. When the task ends, the top route
    // is an unrelated page, which a plain pop would remove; the caller gets success with an empty
    // optional.
    navigator->pop();
    auto *next = new QLabel(QStringLiteral("next"));
    navigator->pushRoute(next, {});
    advance(*clock, 2000);
    ASSERT_TRUE(outcome && outcome->ok());
    EXPECT_FALSE(outcome->value().has_value());
    EXPECT_EQ(navigator->currentRoute()->page(), next) << "the page pushed afterwards stays";
}

TEST_F(RunWithThinkingTest, APagePushedOverTheScreenStaysWhenTheTaskEnds)
{
    std::optional<Outcome> outcome;
    collect(
        ivraRunWithThinking<QString>(home, call(3000, QStringLiteral("x")), ivraThinkingSolving(), nullptr), &outcome);
    advance(*clock, 1000);
    auto *over = new QLabel(QStringLiteral("over"));
    // Now the thinking route lies in the middle, between home and this page. It has to be removed
    // by identity, since popping the top would close the wrong page; home and this page are the
    // two routes left.
    navigator->pushRoute(over, {});
    advance(*clock, 2000);
    ASSERT_TRUE(outcome && outcome->ok());
    EXPECT_EQ(outcome->value(), QStringLiteral("x"));
    EXPECT_EQ(thinkingRoute(), nullptr) << "the screen's own route is gone";
    ASSERT_EQ(navigator->routes().size(), 2);
    EXPECT_EQ(navigator->currentRoute()->page(), over);
}

TEST_F(RunWithThinkingTest, AFailurePassesTheSameErrorAfterTheScreenIsGone)
{
    std::optional<Outcome> outcome;
    // The empty string makes the helper answer with an error instead of a value.
    collect(ivraRunWithThinking<QString>(home, call(2000, QString()), ivraThinkingSolving(), nullptr), &outcome);
    advance(*clock, 2000);
    ASSERT_TRUE(outcome);
    ASSERT_FALSE(outcome->ok());
    EXPECT_EQ(outcome->error().code, QStringLiteral("deadline-exceeded"));
    EXPECT_EQ(outcome->error().message, QStringLiteral("too slow"));
    EXPECT_EQ(thinkingRoute(), nullptr);
}

} // namespace
} // namespace ivra::kit
