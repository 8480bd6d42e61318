#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The recordings list's own colours.
namespace ivra::lectures {

inline constexpr QColor kRecordingMicInk = kit::argb(0xFFC2185B); // on the pink tile
inline constexpr QColor kRecordingPreviewFill = kit::argb(0xFFF4F5FB); // the summary preview's box

} // namespace ivra::lectures
