#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The study result pages' own colours.
namespace ivra::study {

inline constexpr QColor kPointsGrey = kit::argb(0xFFCCCCCC); // the points line after a set
inline constexpr QColor kCardsBoxFill = kit::argb(0xFF1E1E3F);

} // namespace ivra::study
