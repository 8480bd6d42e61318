/*
 * Checks the home screen's rules and the guide's seen flag against fixed inputs, mostly in tables
 * whose rows hold the input and the expected result. SCOPED_TRACE names the row, so a failure
 * inside a loop can be traced to it. Time comes from a FakeClock and preferences from a temporary
 * path, so no row depends on the real time or on stored settings.
 */
#include <home/engine/home_rules.h>
#include <home/engine/plus_guide.h>

#include <core/clock.h>
#include <core/log.h>
#include <core/preferences.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::home;

namespace {

// Where two conditions meet, the rows fix which one wins. A tutor action leaves for the shell even
// when 500 seconds old and not ready, and a solve action waits while not ready whatever its age.
// Age decides only once ready: 179 seconds still runs, 180 is dropped.
TEST(HomeRulesTest, WidgetActionsRunOnlyWhenFreshReadyAndNotHome)
{
    const FakeClock clock;
    const QDateTime now = clock.now();
    const auto action = [&](const char *word, qint64 ageSeconds) {
        return std::optional(IvraWidgetAction { QString::fromLatin1(word), std::nullopt, now.addSecs(-ageSeconds) });
    };
    const struct {
        std::optional<IvraWidgetAction> action;
        bool ready;
        WidgetActionStep step;
    } cases[] = {
        { std::nullopt, true, WidgetActionStep::None }, { action("tutor", 0), true, WidgetActionStep::LeaveForShell },
        { action("tutor", 500), false, WidgetActionStep::LeaveForShell },
        { action("solve", 0), false, WidgetActionStep::Wait }, { action("solve", 500), false, WidgetActionStep::Wait },
        { action("solve", 179), true, WidgetActionStep::Run }, { action("solve", 180), true, WidgetActionStep::Drop },
        { action("home", 0), true, WidgetActionStep::Drop }, { action("cards", 10), true, WidgetActionStep::Run },
        { action("unknown", 10), true, WidgetActionStep::Run }, // runs into nothing
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action ? c.action->action.toStdString() : "none");
        EXPECT_EQ(widgetActionStep(c.action, c.ready, clock), c.step);
    }
}

// A missing file or a stored false means not seen. A flag that is not a boolean, or a path that
// cannot be read as a file, counts as seen.
TEST(HomeRulesTest, ThePlusGuideCountsAsSeenWhenThePreferencesCannotBeRead)
{
    LogCapture log;
    const struct {
        const char *name;
        const char *file; // the preferences file's text; nullptr: none
        bool folder; // a folder stands where the file should be
        bool seen;
    } cases[] = {
        { "first start", nullptr, false, false },
        { "not yet", R"({"ivra_plus_guide_seen": false})", false, false },
        { "seen", R"({"ivra_plus_guide_seen": true})", false, true },
        { "flag of another type", R"({"ivra_plus_guide_seen": "yes"})", false, true },
        { "file unreadable", nullptr, true, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        if (c.file) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        const Preferences prefs(path);
        EXPECT_EQ(QCoro::waitFor(IvraPlusGuide::seen(&prefs)), c.seen);
    }
}

TEST(HomeRulesTest, GoalsAndStreakDots)
{
    // The two treat a goal of 0 differently: the tile divides by 4, so 2 / 4 = 0.5, while the
    // sheet gives 0.
    EXPECT_DOUBLE_EQ(goalTileProgress(2, 0), 0.5) << "goal 0 counts as 4";
    EXPECT_DOUBLE_EQ(goalTileProgress(5, 4), 1.0);
    EXPECT_DOUBLE_EQ(goalTileProgress(-1, 4), 0.0);
    EXPECT_DOUBLE_EQ(goalSheetProgress(3, 0), 0.0);
    EXPECT_DOUBLE_EQ(goalSheetProgress(5, 4), 1.0);
    EXPECT_EQ(dialogGoal(1), 2);
    EXPECT_EQ(dialogGoal(150), 99);
    EXPECT_EQ(dialogGoal(7), 7);

    // Draws the seven dots as text. They fill from the right, where index 6 is today: a streak of
    // 3 lights 4, 5 and 6, and 12 lights no more than seven.
    const auto dots = [](qint64 streak) {
        QString out;
        for (int i = 0; i < 7; ++i)
            out += dotLit(i, litDays(streak)) ? u'x' : u'.';
        return out;
    };
    EXPECT_EQ(dots(0), QStringLiteral("......x")) << "today is always lit";
    EXPECT_EQ(dots(3), QStringLiteral("....xxx"));
    EXPECT_EQ(dots(12), QStringLiteral("xxxxxxx"));

    EXPECT_EQ(firstWord(QStringLiteral("   ")), QString());
    EXPECT_EQ(firstWord(QStringLiteral("  Lina  Haddad ")), QStringLiteral("Lina"));
    EXPECT_EQ(
        progressShareText(0, 0), QStringLiteral("🎯 I just hit 0 problems solved on IvraAI! - with a 0 day streak ✨"));
}

// The card's left edge is held between 0 and the available width minus the card, and the pointer
// sits at x − left − 11. With the button at 880 of 900, x = 862 would put the card at 518; it is
// held at 500, so the pointer lands on 862 − 500 − 11 = 351. At the left edge the same sum gives
// 11, yet the pointer is expected at 22.
TEST(HomeRulesTest, WalkthroughCardSitsBesideThePlusButton)
{
    const struct {
        const char *name;
        double available;
        std::optional<double> plus;
        bool rtl;
        PlusGuidePlacement placement;
    } cases[] = {
        // x = 700 − 18; card edge 56 right of it: left = 682 − 400 + 56.
        { "ltr in the middle", 900, 700.0, false, { 338, 400, 682 - 338 - 11 } },
        // Pushed back inside the right edge; the pointer follows the button.
        { "ltr near the right edge", 900, 880.0, false, { 500, 400, 351 } },
        { "rtl mirrored", 900, 200.0, true, { 126, 400, 45 } },
        { "rtl at the left edge", 900, 40.0, true, { 0, 400, 22 } },
        { "narrow phone", 360, 320.0, false, { 0, 360, 291 } },
        { "button not laid out, ltr", 600, std::nullopt, false, { 200, 400, 339 } },
        { "button not laid out, rtl", 600, std::nullopt, true, { 0, 400, 39 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PlusGuidePlacement got = plusGuidePlacement(c.available, c.plus, c.rtl);
        EXPECT_DOUBLE_EQ(got.cardLeft, c.placement.cardLeft);
        EXPECT_DOUBLE_EQ(got.cardWidth, c.placement.cardWidth);
        EXPECT_DOUBLE_EQ(got.pointerLeft, c.placement.pointerLeft);
    }
}

} // namespace
