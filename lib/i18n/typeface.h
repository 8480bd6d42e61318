#pragma once

#include <i18n/text_style.h>

#include <QColor>

#include <optional>

namespace ivra::i18n {

struct IvraFontOptions {
    QColor color = Qt::white;
    std::optional<double> height = {};
    double spacing = 0; // letter spacing in pixels; Arabic letters join, so it is dropped there
};

// The hand-written screens' text style: Tajawal when the interface is Arabic, else Outfit.
// weight is a CSS-style weight (400 regular, 800 extra bold), as QFont::Weight counts.
[[nodiscard]] IvraTextStyle ivraFont(double size, int weight, const IvraFontOptions &options = {});

struct IvraTypeOptions {
    QColor color = {}; // invalid: none
    std::optional<double> fontSize = {}; // absent: 14
    std::optional<bool> italic = {};
};

// The theme's typeface switch. The Arabic flag follows the loaded interface locale.
class IvraType {
public:
    [[nodiscard]] static bool arabic() { return s_arabic; }
    static void setArabic(bool arabic) { s_arabic = arabic; }

    [[nodiscard]] static IvraTextStyle font(int weight, const IvraTypeOptions &options = {});
    // A style in the theme's default family Readex Pro becomes the app font; any other style
    // is returned as it is.
    [[nodiscard]] static IvraTextStyle swap(const IvraTextStyle &style);

private:
    static inline bool s_arabic = false;
};

} // namespace ivra::i18n
