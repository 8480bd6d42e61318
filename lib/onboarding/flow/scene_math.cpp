/*
 * Computes the positions, decisions and labels of the animated scenes as pure functions of time,
 * drag or progress. The two curve builders run a decay model in days and percent, then map it
 * through memoryX and memoryY to design coordinates.
 */
#include "scene_math.h"

#include <algorithm>
#include <cmath>

namespace ivra::onboarding::scene_math {

namespace {

constexpr double kLeft = 54;
constexpr double kWidth = 282;
constexpr double kWeek = 7;
constexpr double kDecay = 1.67;

double retention(double daysSince, double lambda)
{
    // Falls from 100 at day 0 towards a floor of 20, which it never goes below.
    return 20 + 80 * std::exp(-lambda * daysSince);
}

} // namespace

double memoryX(double day)
{
    return kLeft + kWidth * std::sqrt(day / kWeek);
}

double memoryY(double percent)
{
    return 246 - percent * 1.68;
}

std::vector<QPointF> forgettingCurve()
{
    std::vector<QPointF> points;
    for (int i = 0; i <= 160; ++i) {
        const double u = i / 160.0;
        // Squaring u cancels the square root in memoryX, so the points are evenly spaced across
        // the chart and dense in the steep first hours.
        const double d = kWeek * u * u;
        points.emplace_back(memoryX(d), memoryY(retention(d, kDecay)));
    }
    return points;
}

std::vector<QPointF> reviewedCurve()
{
    std::vector<QPointF> points;
    constexpr int kReviews = int(std::size(kReviewDays));
    for (int k = 0; k < kReviews; ++k) {
        const double from = kReviewDays[k];
        const double to = k + 1 < kReviews ? kReviewDays[k + 1] : kWeek;
        // The decay rate drops from 1.67 for k = 0 to about 0.64 for k = 1 and 0.23 for k = 4.
        const double lambda = kDecay / (1 + 1.6 * k);
        const double s0 = std::sqrt(from / kWeek);
        const double s1 = std::sqrt(to / kWeek);
        for (int i = 0; i <= 40; ++i) {
            const double s = s0 + (s1 - s0) * i / 40.0;
            const double d = kWeek * s * s;
            points.emplace_back(memoryX(d), memoryY(retention(d - from, lambda)));
        }
    }
    return points;
}

std::optional<bool> deckDecision(double dragX, double velocityX)
{
    // Distance or speed alone is enough to decide, but the sign weighs both: a drag of 100 flung
    // back at -3000 gives 100 - 150 and so false.
    if (std::abs(dragX) > 90 || std::abs(velocityX) > 800)
        return dragX + 0.05 * velocityX > 0;
    return std::nullopt;
}

int planLineIndex(double r)
{
    // The cap matters at r = 1, where the product reaches 3.
    return std::min(int(std::floor(r * 3)), 2);
}

bool planItemDone(int item, double p)
{
    return p > 0.2 * item + 0.16;
}

QString recordingTime(double t)
{
    // 754 seconds is 12:34; t below 1 adds 0 to 7.
    const int s = int(std::floor(t * 8)) + 754;
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace ivra::onboarding::scene_math
