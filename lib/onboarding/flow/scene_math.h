#pragma once

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

// The numbers behind the onboarding's animated scenes, apart from their painting.
namespace ivra::onboarding::scene_math {

// Memory chart: x of a day on the square-root time axis, y of a retention in percent.
[[nodiscard]] double memoryX(double day);
[[nodiscard]] double memoryY(double percent);
// The red curve (no reviews): 161 points over the week.
[[nodiscard]] std::vector<QPointF> forgettingCurve();
// The green curve: five reviews, each slowing the decay; jumps back to 100 % at each review.
[[nodiscard]] std::vector<QPointF> reviewedCurve();
inline constexpr double kReviewDays[] = { 0, 0.35, 1.2, 3, 6 };

// Swipe deck: the decision of a released drag, none when the card springs back.
[[nodiscard]] std::optional<bool> deckDecision(double dragX, double velocityX);

// Plan lab: which analysis line shows at raw progress r (0..2), and whether item i is ticked at
// eased progress p.
[[nodiscard]] int planLineIndex(double r);
[[nodiscard]] bool planItemDone(int item, double p);

// Recording demo: the running time at loop fraction t, "12:34" to "12:41".
[[nodiscard]] QString recordingTime(double t);

} // namespace ivra::onboarding::scene_math
