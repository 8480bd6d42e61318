#pragma once

#include "box_decoration.h"
#include "colors.h"

namespace ivra::kit {

inline constexpr QColor kGlowFillEnd = argb(0xFFE6EAFF); // the glow button's fill without a colour: white to this

// The glow around a glow button: the button's colour at alpha, blurred and spread as a box shadow.
struct IvraGlowStyle {
    double alpha = 0.3;
    double blur = 22;
    double spread = 1;

    [[nodiscard]] BoxShadow around(const QColor &fill) const
    {
        return { .color = withAlpha(fill, alpha), .blur = blur, .spread = spread };
    }
    // How far it reaches past the button's box, and that in whole pixels.
    [[nodiscard]] QMarginsF reach() const { return shadowExtent({ around(Qt::white) }); }
    [[nodiscard]] QMargins room() const { return roundedOut(reach()); }
};

inline constexpr IvraGlowStyle kGlowButtonGlow;

} // namespace ivra::kit
