#pragma once

class QPainter;

namespace ivra::onboarding {

// The picture on statement card i (0..4) at t (0..1) of its 2.4 s loop, centred on the origin,
// about 120 across; its emoji and signs come from pictures taken at pixels a design unit.
void paintFamiliarArt(QPainter &p, int card, double t, double pixels);

inline constexpr int kFamiliarArtMs = 2400;

} // namespace ivra::onboarding
