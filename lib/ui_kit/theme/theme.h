#pragma once

#include <i18n/text_style.h>

#include <QColor>

#include <qcoro/qcorotask.h>

namespace ivra {
class Preferences;
}

namespace ivra::kit {

class ThemeTypography;
using i18n::IvraTextStyle;

enum class Brightness { Light, Dark };
enum class ThemeMode { System, Light, Dark };

// The preference under which the chosen theme mode is kept: true for dark.
inline const QString kThemeModeKey = QStringLiteral("__theme_mode__");

// The brightness of the app's material theme, which FlutterFlowTheme::of follows. The app
// always runs light; the app widget is the one place that sets it.
void setThemeBrightness(Brightness brightness);
[[nodiscard]] Brightness themeBrightness();

// The sixteen colours of a theme, in the theme's order.
struct ThemeColors {
    QColor primary;
    QColor secondary;
    QColor tertiary;
    QColor alternate;
    QColor primaryText;
    QColor secondaryText;
    QColor primaryBackground;
    QColor secondaryBackground;
    QColor accent1;
    QColor accent2;
    QColor accent3;
    QColor accent4;
    QColor success;
    QColor warning;
    QColor error;
    QColor info;
};

// The colours and text styles the generated pages draw from.
class FlutterFlowTheme {
public:
    virtual ~FlutterFlowTheme() = default;

    // The dark theme while the app's brightness is dark, else the light one.
    [[nodiscard]] static const FlutterFlowTheme &of();
    // Keeps the preferences the theme mode is saved to; start-up awaits it.
    static QCoro::Task<> initialize(Preferences *prefs);
    // Saves the mode once the preferences are open (System removes the saved choice). The app
    // never reads it back.
    static void saveThemeMode(ThemeMode mode);

    [[nodiscard]] const ThemeColors &colors() const { return m_colors; }
    [[nodiscard]] QColor primary() const { return m_colors.primary; }
    [[nodiscard]] QColor secondary() const { return m_colors.secondary; }
    [[nodiscard]] QColor tertiary() const { return m_colors.tertiary; }
    [[nodiscard]] QColor alternate() const { return m_colors.alternate; }
    [[nodiscard]] QColor primaryText() const { return m_colors.primaryText; }
    [[nodiscard]] QColor secondaryText() const { return m_colors.secondaryText; }
    [[nodiscard]] QColor primaryBackground() const { return m_colors.primaryBackground; }
    [[nodiscard]] QColor secondaryBackground() const { return m_colors.secondaryBackground; }
    [[nodiscard]] QColor accent1() const { return m_colors.accent1; }
    [[nodiscard]] QColor accent2() const { return m_colors.accent2; }
    [[nodiscard]] QColor accent3() const { return m_colors.accent3; }
    [[nodiscard]] QColor accent4() const { return m_colors.accent4; }
    [[nodiscard]] QColor success() const { return m_colors.success; }
    [[nodiscard]] QColor warning() const { return m_colors.warning; }
    [[nodiscard]] QColor error() const { return m_colors.error; }
    [[nodiscard]] QColor info() const { return m_colors.info; }

    [[nodiscard]] ThemeTypography typography() const;
    // Each style is made anew on every read: the app font follows the current language.
    [[nodiscard]] IvraTextStyle displayLarge() const;
    [[nodiscard]] IvraTextStyle displayMedium() const;
    [[nodiscard]] IvraTextStyle displaySmall() const;
    [[nodiscard]] IvraTextStyle headlineLarge() const;
    [[nodiscard]] IvraTextStyle headlineMedium() const;
    [[nodiscard]] IvraTextStyle headlineSmall() const;
    [[nodiscard]] IvraTextStyle titleLarge() const;
    [[nodiscard]] IvraTextStyle titleMedium() const;
    [[nodiscard]] IvraTextStyle titleSmall() const;
    [[nodiscard]] IvraTextStyle labelLarge() const;
    [[nodiscard]] IvraTextStyle labelMedium() const;
    [[nodiscard]] IvraTextStyle labelSmall() const;
    [[nodiscard]] IvraTextStyle bodyLarge() const;
    [[nodiscard]] IvraTextStyle bodyMedium() const;
    [[nodiscard]] IvraTextStyle bodySmall() const;

protected:
    explicit FlutterFlowTheme(const ThemeColors &colors)
        : m_colors(colors)
    {
    }

private:
    ThemeColors m_colors;
};

} // namespace ivra::kit
