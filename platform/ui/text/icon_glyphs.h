#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace ivra::ui {

// One icon font file from the npm packages and the family Qt registers it under.
struct IconFont {
    QString package; // folder under node_modules
    QString file; // path inside the package, as the icon table names it
    QString family;
    int weight = 400;
    QString styleName; // tells Font Awesome's Regular and Solid apart; empty for the others
};

// What draws an icon code point: a glyph of one of the icon fonts.
struct IconGlyph {
    QString fontFamily;
    int weight = 400;
    std::optional<QString> styleName;
    char32_t glyph = 0;
    QString name; // the font's own name for it, such as "arrow_back"
};

// The icon fonts the app registers.
[[nodiscard]] const std::vector<IconFont> &iconFonts();

// The glyph for an icon code point the screens use; nullopt for unknown code points.
[[nodiscard]] std::optional<IconGlyph> iconFor(uint codePoint);

// Arrows, chevrons, send and help point the other way in right-to-left layouts.
[[nodiscard]] bool mirrorsInRtl(uint codePoint);

} // namespace ivra::ui
