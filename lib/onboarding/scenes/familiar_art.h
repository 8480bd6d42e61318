#pragma once

class QPainter;

namespace ivra::onboarding {

// The picture on statement card i (0..4) at t (0..1) of its 2.4 s loop, centred on the origin,
// about 120 across.
void paintFamiliarArt(QPainter &p, int card, double t);

inline constexpr int kFamiliarArtMs = 2400;

} // namespace ivra::onboarding
