/*
 * Defines the text styles of a theme as a size, a weight and a colour, built by one of two
 * helpers. One helper fixes the family to Outfit; the other leaves the font to the shared typeface
 * code. Colours are read from the theme at each call, except for two title styles that are white
 * in both themes.
 */
#include "typography.h"

#include "theme.h"

#include <i18n/typeface.h>

namespace ivra::kit {

namespace {

IvraTextStyle outfit(double size, int weight, const QColor &color)
{
    IvraTextStyle style;
    style.font.setFamily(QStringLiteral("Outfit"));
    // The pixel size drops any fraction while fontSize keeps it; the sizes passed here are whole,
    // so the two agree.
    style.font.setPixelSize(int(size));
    style.font.setWeight(QFont::Weight(weight));
    style.fontSize = size;
    style.color = color;
    return style;
}

IvraTextStyle appFont(double size, int weight, const QColor &color)
{
    return i18n::IvraType::font(weight, { .color = color, .fontSize = size });
}

} // namespace

IvraTextStyle ThemeTypography::displayLarge() const
{
    return outfit(64, 400, m_theme.primaryText());
}

IvraTextStyle ThemeTypography::displayMedium() const
{
    return outfit(44, 400, m_theme.primaryText());
}

IvraTextStyle ThemeTypography::displaySmall() const
{
    return outfit(36, 600, m_theme.primaryText());
}

IvraTextStyle ThemeTypography::headlineLarge() const
{
    return outfit(32, 600, m_theme.primaryText());
}

IvraTextStyle ThemeTypography::headlineMedium() const
{
    // Same size as headlineSmall; only the weight, 400 against 500, tells them apart.
    return outfit(24, 400, m_theme.primaryText());
}

IvraTextStyle ThemeTypography::headlineSmall() const
{
    return outfit(24, 500, m_theme.primaryText());
}

IvraTextStyle ThemeTypography::titleLarge() const
{
    return outfit(22, 500, m_theme.primaryText());
}

IvraTextStyle ThemeTypography::titleMedium() const
{
    // White regardless of the theme, as in titleSmall, so on the light theme's white
    // primaryBackground this text would not show.
    return appFont(18, 400, Qt::white);
}

IvraTextStyle ThemeTypography::titleSmall() const
{
    return appFont(16, 500, Qt::white);
}

IvraTextStyle ThemeTypography::labelLarge() const
{
    // The label styles match the body styles in size and weight (16, 14 and 12 at 400) and differ
    // in colour alone.
    return appFont(16, 400, m_theme.secondaryText());
}

IvraTextStyle ThemeTypography::labelMedium() const
{
    return appFont(14, 400, m_theme.secondaryText());
}

IvraTextStyle ThemeTypography::labelSmall() const
{
    return appFont(12, 400, m_theme.secondaryText());
}

IvraTextStyle ThemeTypography::bodyLarge() const
{
    return appFont(16, 400, m_theme.primaryText());
}

IvraTextStyle ThemeTypography::bodyMedium() const
{
    return appFont(14, 400, m_theme.primaryText());
}

IvraTextStyle ThemeTypography::bodySmall() const
{
    return appFont(12, 400, m_theme.primaryText());
}

} // namespace ivra::kit
