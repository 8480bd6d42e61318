/*
 * Builds each palette colour inside its accessor on the first call and hands out a reference to
 * that one constant afterwards, so no colour depends on start-up order between source files.
 */
#include "palette.h"

namespace ivra::widgets {

// fromRgb ignores the alpha bits, so the six-digit values still give opaque colours.
#define IVRA_PALETTE_COLOUR(name, rgb)                                                                                 \
    const QColor &IvraPalette::name()                                                                                  \
    {                                                                                                                  \
        static const QColor colour = QColor::fromRgb(rgb);                                                             \
        return colour;                                                                                                 \
    }

IVRA_PALETTE_COLOUR(night, 0x0B1247)
IVRA_PALETTE_COLOUR(indigo, 0x1A237E)
IVRA_PALETTE_COLOUR(indigoLight, 0x3949AB)
IVRA_PALETTE_COLOUR(blue, 0x5C6BFF)
IVRA_PALETTE_COLOUR(mint, 0x7CF0B0)
IVRA_PALETTE_COLOUR(amber, 0xFFB020)
IVRA_PALETTE_COLOUR(cyan, 0x3FD0FF)
IVRA_PALETTE_COLOUR(gold, 0xFFD36E)
IVRA_PALETTE_COLOUR(pink, 0xFF7AB6)

#undef IVRA_PALETTE_COLOUR

QColor ivraWithOpacity(const QColor &color, qreal opacity)
{
    // Scales the alpha already there instead of replacing it: kIvraPlate at 0.5 goes from 170 to
    // about 85.
    QColor out = color;
    out.setAlphaF(float(color.alphaF() * opacity));
    return out;
}

} // namespace ivra::widgets
