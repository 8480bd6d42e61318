#pragma once

#include "widget_action.h"

#include <home/engine/api/student_name.h>

#include <QString>

#include <optional>

namespace ivra::home {

// What the home tab does with the pending widget action.
enum class WidgetActionStep {
    None, // nothing pending
    LeaveForShell, // "tutor" is the tab shell's
    Wait, // not yet: the page or the user document is not there
    Drop, // consumed and forgotten: stale, or "home"
    Run, // consumed and carried out after the next frame
};
// The step for action; its age is read on clock.
[[nodiscard]] WidgetActionStep widgetActionStep(
    const std::optional<IvraWidgetAction> &action, bool ready, const Clock &clock);

// The goals tile: a goal of 0 or less counts as 4.
[[nodiscard]] qint64 effectiveGoal(qint64 goal);
// done of the effective goal, within 0..1.
[[nodiscard]] double goalTileProgress(qint64 done, qint64 goal);
// The goal sheet's ring: 0 without a goal.
[[nodiscard]] double goalSheetProgress(qint64 done, qint64 goal);
// Where the goal dialog's picker starts.
inline constexpr int kGoalMin = 2;
inline constexpr int kGoalMax = 99;
[[nodiscard]] int dialogGoal(qint64 storedGoal);

// Days lit on the streak dots, today included: at least one, at most the seven shown.
[[nodiscard]] int litDays(qint64 streak);
// Dot i of seven (oldest first) stands for today minus 6 − i days.
[[nodiscard]] bool dotLit(int index, int lit);

// The first word of a name, trimmed; empty for a blank name.
[[nodiscard]] QString firstWord(const QString &name);

// The progress sheet's message to share.
[[nodiscard]] QString progressShareText(qint64 solved, qint64 streak);

} // namespace ivra::home
