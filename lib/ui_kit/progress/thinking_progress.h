#pragma once

#include <QString>

namespace ivra::kit {

// What the thinking screen shows at a share t (0..1) of its expected duration. It advances
// by time alone and stops short of the end, since nothing measures the server's work.
struct ThinkingProgress {
    static constexpr double kCeiling = 0.95;

    // easeOutCubic(t) × 0.95: the bar's filled share.
    [[nodiscard]] static double fraction(double t);
    // The bar's label: the share in whole percent, halves away from zero.
    [[nodiscard]] static QString label(double fraction);
    // The step in progress out of n: floor((fraction × n) / 0.95) in this order, never past the
    // last, which stays in progress until the screen goes (the answer is what finishes it).
    [[nodiscard]] static int step(double fraction, int n);
};

} // namespace ivra::kit
