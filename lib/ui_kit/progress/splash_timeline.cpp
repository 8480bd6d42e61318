/*
 * Computes the splash's animation values from elapsed milliseconds alone, keeping no state. Each
 * part of the entrance runs over its own window of the normalised time, and once that time reaches
 * 1 a sine moves the pulse.
 */
#include "splash_timeline.h"

#include <ui/animation/curves.h>

#include <QtGlobal>

#include <cmath>

namespace ivra::kit {

namespace {

// The share of the window a..b that t has covered, eased: for 0.2..0.75, t = 0.475 gives the curve
// 0.5. b must be greater than a.
double seg(double t, double a, double b, const ui::Curve &curve = ui::Curves::easeOutCubic)
{
    return curve.transform(qBound(0.0, (t - a) / (b - a), 1.0));
}

} // namespace

SplashFrame SplashTimeline::at(double elapsedMs)
{
    const double t = qBound(0.0, elapsedMs / kEntranceMs, 1.0);
    SplashFrame frame;
    frame.background = seg(t, 0, 0.35, ui::Curves::easeOut);
    frame.pop = seg(t, 0.05, 0.45, ui::Curves::easeOutBack);
    frame.glow = seg(t, 0.05, 0.3);
    frame.ring = seg(t, 0.2, 0.75, ui::Curves::easeOut);
    frame.tagline = seg(t, 0.72, 1.0);
    // Each letter starts 0.055 after the one before, about 94 ms; the sixth runs from 0.615 to
    // 0.875.
    for (int i = 0; i < int(frame.letters.size()); ++i)
        frame.letters[i] = seg(t, 0.34 + 0.055 * i, 0.6 + 0.055 * i);
    if (t >= 1)
        frame.pulse = 1 + 0.025 * std::sin((elapsedMs - kEntranceMs) / kBreathMs);
    return frame;
}

double SplashTimeline::logoSize(QSizeF screen)
{
    return qBound(110.0, 0.34 * qMin(screen.width(), screen.height()), 200.0);
}

double SplashTimeline::letterSize(double logoSize)
{
    return qBound(38.0, 0.12 * logoSize, 60.0);
}

} // namespace ivra::kit
