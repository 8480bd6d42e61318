#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The recording sheet's own colours.
namespace ivra::lectures {

// The orb's core gradients of the phases without a kit colour pair.
inline constexpr QColor kOrbListeningTop = kit::argb(0xFFFF6B7D);
inline constexpr QColor kOrbRestingTop = kit::argb(0xFF8E97AB);
inline constexpr QColor kOrbRestingBottom = kit::argb(0xFF4E566A);

} // namespace ivra::lectures
