#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The widgets sheet's own colours.
namespace ivra::home {

// The previews' backdrop, top-left to bottom-right, ending in the kit's deep navy.
inline constexpr QColor kPreviewBackdropTop = kit::argb(0xFF2A2F9E);
inline constexpr QColor kPreviewBackdropMiddle = kit::argb(0xFF161C6E);

} // namespace ivra::home
