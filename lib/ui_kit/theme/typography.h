#pragma once

#include <i18n/text_style.h>

namespace ivra::kit {

class FlutterFlowTheme;
using i18n::IvraTextStyle;

// The fifteen text styles of a theme. The display, headline and large title styles are always
// Outfit; the others use the app font (Tajawal while the interface is Arabic, else Outfit).
class ThemeTypography {
public:
    explicit ThemeTypography(const FlutterFlowTheme &theme)
        : m_theme(theme)
    {
    }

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

private:
    const FlutterFlowTheme &m_theme;
};

} // namespace ivra::kit
