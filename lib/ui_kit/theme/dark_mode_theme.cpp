/*
 * Supplies the dark colour table, which the constructor hands to the base class to be copied.
 */
#include "dark_mode_theme.h"

namespace ivra::kit {

namespace {

// The initialisers must follow the field order of ThemeColors. Values read as 0xAARRGGBB, and
// fromRgba keeps the alpha: secondary is primary's 262D34 at B2, or 178/255, about 70 % opaque.
const ThemeColors kDark {
    .primary = QColor::fromRgba(0xFF262D34),
    .secondary = QColor::fromRgba(0xB2262D34),
    .tertiary = QColor::fromRgba(0xFFF1F4F8),
    .alternate = QColor::fromRgba(0xFF262D34),
    .primaryText = QColor::fromRgba(0xFFFFFFFF),
    .secondaryText = QColor::fromRgba(0xFF95A1AC),
    .primaryBackground = QColor::fromRgba(0xFF1D2428),
    .secondaryBackground = QColor::fromRgba(0xFF14181B),
    .accent1 = QColor::fromRgba(0x4C181818),
    .accent2 = QColor::fromRgba(0xFFA3D0E3),
    .accent3 = QColor::fromRgba(0xFF57636C),
    .accent4 = QColor::fromRgba(0xB2262D34),
    .success = QColor::fromRgba(0xFF6B6B6B),
    .warning = QColor::fromRgba(0xB2404B56),
    .error = QColor::fromRgba(0xFF000000),
    .info = QColor::fromRgba(0xFFFFFFFF),
};

} // namespace

DarkModeTheme::DarkModeTheme()
    : FlutterFlowTheme(kDark)
{
}

} // namespace ivra::kit
