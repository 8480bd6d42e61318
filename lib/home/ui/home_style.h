#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The home page's own colours; the rest are the kit's.
namespace ivra::home {

// The hero card's tag chips.
inline constexpr QColor kTagSnapFill = kit::argb(0xFFEFF1FF);
inline constexpr QColor kTagRecordFill = kit::argb(0xFFEAFBF2);
inline constexpr QColor kTagPdfFill = kit::argb(0xFFFFF4E0);
inline constexpr QColor kTagTutorFill = kit::argb(0xFFFFEEF6);

} // namespace ivra::home
