#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The solve screens' own colours; the rest are the kit's.
namespace ivra::solve {

// The cropper's placeholder page while no photo is loaded.
inline constexpr QColor kCropperPaper = kit::argb(0xFFF4F1EA);
inline constexpr QColor kCropperPaperLines = kit::argb(0xFF9AA0B4);
inline constexpr QColor kSolutionPreviewInk = kit::argb(0xFF4A5070); // a saved solution's first lines
inline constexpr QColor kAnswerText = kit::argb(0xFF14713F); // on the kit's mint answer box

} // namespace ivra::solve
