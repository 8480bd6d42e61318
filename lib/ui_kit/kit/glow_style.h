#pragma once

#include "colors.h"

namespace ivra::kit {

inline constexpr QColor kGlowFillEnd = argb(0xFFE6EAFF); // the glow button's fill without a colour: white to this

} // namespace ivra::kit
