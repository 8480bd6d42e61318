/*
 * Supplies the light colour table, which the constructor hands to the base class to be copied.
 */
#include "light_mode_theme.h"

namespace ivra::kit {

namespace {

// The initialisers must follow the field order of ThemeColors. Values read as 0xAARRGGBB with the
// alpha kept: accent4 is white at CC, or 204/255, which is 80 % opaque.
const ThemeColors kLight {
    .primary = QColor::fromRgba(0xFF1A237E),
    .secondary = QColor::fromRgba(0xFF3949AB),
    .tertiary = QColor::fromRgba(0xFF3949AB),
    .alternate = QColor::fromRgba(0xFFE0E3E7),
    .primaryText = QColor::fromRgba(0xFF14181B),
    .secondaryText = QColor::fromRgba(0xFF57636C),
    .primaryBackground = QColor::fromRgba(0xFFFFFFFF),
    .secondaryBackground = QColor::fromRgba(0xFFF1F4F8),
    .accent1 = QColor::fromRgba(0x4C4B39EF),
    .accent2 = QColor::fromRgba(0xFF507583),
    .accent3 = QColor::fromRgba(0xFFE0E3E7),
    .accent4 = QColor::fromRgba(0xCCFFFFFF),
    .success = QColor::fromRgba(0x4C4B39EF),
    .warning = QColor::fromRgba(0xFFFFFFFF),
    .error = QColor::fromRgba(0xFF000000),
    .info = QColor::fromRgba(0xFFFFFFFF),
};

} // namespace

LightModeTheme::LightModeTheme()
    : FlutterFlowTheme(kLight)
{
}

} // namespace ivra::kit
