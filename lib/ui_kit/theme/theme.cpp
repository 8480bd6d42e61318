/*
 * Keeps the process-wide brightness and preferences pointer, and picks the theme that pages draw
 * from. The brightness decides which of two long-lived theme objects is returned, while the saved
 * mode is written separately and does not change the brightness. Text styles pass through a
 * short-lived typography object that reads its colours back from the theme.
 */
#include "theme.h"

#include "dark_mode_theme.h"
#include "light_mode_theme.h"
#include "typography.h"

#include <core/preferences.h>

#include <QPointer>

namespace ivra::kit {

namespace {

Brightness s_brightness = Brightness::Light;
// Set once start-up has opened the preferences; saving before that is a no-op, as it was
// with the preferences not yet loaded.
QPointer<Preferences> s_prefs;

} // namespace

void setThemeBrightness(Brightness brightness)
{
    s_brightness = brightness;
}

Brightness themeBrightness()
{
    return s_brightness;
}

const FlutterFlowTheme &FlutterFlowTheme::of()
{
    // Both themes are built on the first call and live until the process ends, so references to
    // them stay valid. A reference already held does not follow a later brightness change; call
    // of() again for that.
    static const LightModeTheme light;
    static const DarkModeTheme dark;
    if (s_brightness == Brightness::Dark)
        return dark;
    return light;
}

QCoro::Task<> FlutterFlowTheme::initialize(Preferences *prefs)
{
    // Held as a QPointer, so it turns null when the preferences object is destroyed, and saving
    // then does nothing.
    s_prefs = prefs;
    co_return;
}

void FlutterFlowTheme::saveThemeMode(ThemeMode mode)
{
    if (!s_prefs)
        return;
    // Dark is stored as true and Light as false; System has no value of its own and is expressed
    // by the missing key.
    if (mode == ThemeMode::System)
        s_prefs->remove(kThemeModeKey);
    else
        s_prefs->setBool(kThemeModeKey, mode == ThemeMode::Dark);
}

ThemeTypography FlutterFlowTheme::typography() const
{
    // The result refers to this theme and must not outlive it.
    return ThemeTypography(*this);
}

IvraTextStyle FlutterFlowTheme::displayLarge() const
{
    return typography().displayLarge();
}

IvraTextStyle FlutterFlowTheme::displayMedium() const
{
    return typography().displayMedium();
}

IvraTextStyle FlutterFlowTheme::displaySmall() const
{
    return typography().displaySmall();
}

IvraTextStyle FlutterFlowTheme::headlineLarge() const
{
    return typography().headlineLarge();
}

IvraTextStyle FlutterFlowTheme::headlineMedium() const
{
    return typography().headlineMedium();
}

IvraTextStyle FlutterFlowTheme::headlineSmall() const
{
    return typography().headlineSmall();
}

IvraTextStyle FlutterFlowTheme::titleLarge() const
{
    return typography().titleLarge();
}

IvraTextStyle FlutterFlowTheme::titleMedium() const
{
    return typography().titleMedium();
}

IvraTextStyle FlutterFlowTheme::titleSmall() const
{
    return typography().titleSmall();
}

IvraTextStyle FlutterFlowTheme::labelLarge() const
{
    return typography().labelLarge();
}

IvraTextStyle FlutterFlowTheme::labelMedium() const
{
    return typography().labelMedium();
}

IvraTextStyle FlutterFlowTheme::labelSmall() const
{
    return typography().labelSmall();
}

IvraTextStyle FlutterFlowTheme::bodyLarge() const
{
    return typography().bodyLarge();
}

IvraTextStyle FlutterFlowTheme::bodyMedium() const
{
    return typography().bodyMedium();
}

IvraTextStyle FlutterFlowTheme::bodySmall() const
{
    return typography().bodySmall();
}

} // namespace ivra::kit
