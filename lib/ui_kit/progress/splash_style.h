#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The splash's own colours; the rest are the kit's.
namespace ivra::kit {

inline constexpr QColor kSplashGold = argb(0xFFFFC94D); // "AI" of the product name

} // namespace ivra::kit
