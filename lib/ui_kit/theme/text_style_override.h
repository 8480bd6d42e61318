#pragma once

#include <i18n/text_style.h>

#include <QColor>
#include <QString>

#include <optional>

namespace ivra::kit {

enum class TextDecoration { None, Underline, Overline, LineThrough };

// What a page changes on a theme style; anything absent keeps the style's own value.
struct TextStyleOverride {
    QColor color; // invalid: the style's own
    std::optional<double> fontSize;
    std::optional<int> fontWeight; // 100..900
    std::optional<bool> italic;
    std::optional<TextDecoration> decoration;
    std::optional<double> lineHeight; // a multiple of the font size
    QString fontFamily; // empty: the style's own
};

// The style in the app font when it was in the theme's default family, with the given
// changes and no letter spacing, which the generated pages always set to 0.
[[nodiscard]] i18n::IvraTextStyle override(const i18n::IvraTextStyle &style, const TextStyleOverride &changes = {});

} // namespace ivra::kit
