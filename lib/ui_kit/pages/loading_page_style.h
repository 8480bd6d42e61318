#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The loading pages' own colours.
namespace ivra::kit {

inline constexpr QColor kLoadingTrack = argb(0xFF7D8B96); // the flashcards loading bar's track

} // namespace ivra::kit
