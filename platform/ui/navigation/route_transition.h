#pragma once

namespace ivra::ui {

// How a route enters and leaves. The navigator drives every route's animation value from 0
// (off screen) to 1 (shown) and back; Fade applies it as the route's opacity, Custom leaves it
// to the route's page (sheets slide), None jumps.
struct RouteTransition {
    enum class Kind { None, Fade, Custom };

    // Pages without a transition of their own: a short fade, the framework's page duration.
    static constexpr int kPlatformMs = 300;

    Kind kind = Kind::Fade;
    int durationMs = kPlatformMs;
    int reverseDurationMs = kPlatformMs;

    [[nodiscard]] static RouteTransition platform() { return {}; }
    [[nodiscard]] static RouteTransition fade(int durationMs, int reverseDurationMs)
    {
        return { Kind::Fade, durationMs, reverseDurationMs };
    }
    [[nodiscard]] static RouteTransition custom(int durationMs, int reverseDurationMs)
    {
        return { Kind::Custom, durationMs, reverseDurationMs };
    }
    [[nodiscard]] static RouteTransition none() { return { Kind::None, 0, 0 }; }
};

} // namespace ivra::ui
