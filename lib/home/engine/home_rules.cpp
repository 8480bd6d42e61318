/*
 * Small rules for the home tab: what to do with a widget's action, how goals, streaks and progress
 * are clamped for display, and the text to share.
 */
#include "home_rules.h"

#include <base/ecma_regex.h>

#include <QRegularExpression>

#include <algorithm>

namespace ivra::home {

WidgetActionStep widgetActionStep(const std::optional<IvraWidgetAction> &action, bool ready, const Clock &clock)
{
    if (!action)
        return WidgetActionStep::None;
    // Checked before readiness and freshness, so a tutor action leaves at once even if the page is
    // not ready or the action is old.
    if (action->action == QLatin1String("tutor"))
        return WidgetActionStep::LeaveForShell;
    if (!ready)
        return WidgetActionStep::Wait;
    if (!action->fresh(clock) || action->action == QLatin1String("home"))
        return WidgetActionStep::Drop;
    return WidgetActionStep::Run;
}

qint64 effectiveGoal(qint64 goal)
{
    return goal > 0 ? goal : 4;
}

double goalTileProgress(qint64 done, qint64 goal)
{
    return std::clamp(double(done) / double(effectiveGoal(goal)), 0.0, 1.0);
}

double goalSheetProgress(qint64 done, qint64 goal)
{
    // Unlike on the tile, no goal means no progress: 2 done with goal 0 gives 0 here but 2 / 4 =
    // 0.5 there.
    return goal > 0 ? std::clamp(double(done) / double(goal), 0.0, 1.0) : 0.0;
}

int dialogGoal(qint64 storedGoal)
{
    return int(std::clamp<qint64>(storedGoal, kGoalMin, kGoalMax));
}

int litDays(qint64 streak)
{
    return int(std::clamp<qint64>(streak, 1, 7));
}

bool dotLit(int index, int lit)
{
    // Fills from index 6 downwards: with lit 3, indexes 4 to 6 are lit.
    return 6 - index < lit;
}

QString firstWord(const QString &name)
{
    static const QRegularExpression spaces = base::ecmaRegex(u"\\s+");
    return base::trimSpace(name).split(spaces).value(0);
}

QString progressShareText(qint64 solved, qint64 streak)
{
    return QStringLiteral("🎯 I just hit ") + QString::number(solved)
        + QStringLiteral(" problems solved on IvraAI! - with a ") + QString::number(streak)
        + QStringLiteral(" day streak ✨");
}

} // namespace ivra::home
