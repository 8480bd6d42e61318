#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The sign-in page's own colours; the rest are the kit's.
namespace ivra::sign_in {

inline constexpr QColor kProviderDarkFill = kit::argb(0xFF0A0A0F); // the dark provider button

} // namespace ivra::sign_in
