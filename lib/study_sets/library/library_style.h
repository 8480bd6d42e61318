#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The library's own colours; the rest are the kit's.
namespace ivra::study {

inline constexpr QColor kLibraryDivider = kit::argb(0xFFE9EBF3);
inline constexpr QColor kLibraryTileFill = kit::argb(0xFFF5F6FC);

} // namespace ivra::study
