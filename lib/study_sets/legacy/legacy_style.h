#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The older study pages' own colours.
namespace ivra::study {

inline constexpr QColor kRightBorder = kit::argb(0xFF3C9E27);
inline constexpr QColor kWrongBorder = kit::argb(0xFFBD3333);
inline constexpr QColor kLilac = kit::argb(0x4CABA3EC); // the quiz's back and next buttons
// The hint button.
inline constexpr QColor kHintInk = kit::argb(0xFF1565C0);
inline constexpr QColor kHintFill = kit::argb(0xFFE3F2FD);

} // namespace ivra::study
