#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The home sheets' own colours.
namespace ivra::home {

inline constexpr QColor kSheetTrack = kit::argb(0xFFE9EBF5); // the progress bars' track

} // namespace ivra::home
