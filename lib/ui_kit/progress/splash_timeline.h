#pragma once

#include <QSizeF>

#include <array>

namespace ivra::kit {

// Where each part of the splash's entrance stands at one moment; 0 hidden, 1 in place.
struct SplashFrame {
    double background = 0;
    double pop = 0; // overshoots past 1 on its way in
    double glow = 0;
    double ring = 0;
    double tagline = 0;
    std::array<double, 6> letters {};
    double pulse = 1; // breathing scale once the entrance is over
};

// The splash's 1.7 s entrance and its breathing afterwards, as a function of elapsed time.
class SplashTimeline {
public:
    static constexpr int kEntranceMs = 1700;
    static constexpr double kBreathMs = 380; // angular period of the breathing sine

    [[nodiscard]] static SplashFrame at(double elapsedMs);
    // 0.34 × the screen's shortest side within 110..200.
    [[nodiscard]] static double logoSize(QSizeF screen);
    // 0.12 × the logo size within 38..60; with the logo capped at 200 the result never passes
    // 38, whatever the screen.
    [[nodiscard]] static double letterSize(double logoSize);
};

} // namespace ivra::kit
