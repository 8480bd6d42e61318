/*
 * Builds the board's text styles, one function for each type role. The roles whose text may be in
 * either script look for an Arabic letter, pick the face by it and name the other script's face as
 * fallback, so a mixed text finds glyphs for both. All of them fill the style through one helper,
 * and ui and code then adjust its result.
 */
#include "wb_fonts.h"

#include "wb_palette.h"
#include "wb_script.h"

#include <ui/text/app_fonts.h>

namespace ivra::whiteboard {

namespace {

const QString kKalam = QStringLiteral("Kalam");
const QString kArefRuqaa = QStringLiteral("Aref Ruqaa");
const QString kTajawal = QStringLiteral("Tajawal");
const QString kJetBrainsMono = QStringLiteral("JetBrains Mono");

// Qt sizes fonts in whole pixels; fontSize keeps the exact size for line heights.
WbTextStyle style(const QString &family, double size, const QColor &color, int weight, const QString &fallback,
    double lineHeight = 1.35)
{
    WbTextStyle out;
    out.font.setFamilies(fallback.isEmpty() ? QStringList { family } : QStringList { family, fallback });
    // Qt refuses a pixel size of zero or less, hence the floor of 1. A hand text of size 16 asks
    // for 17.28: the font gets 17 and fontSize keeps 17.28.
    out.font.setPixelSize(qMax(1, qRound(size)));
    out.font.setWeight(QFont::Weight(weight));
    out.fontSize = size;
    out.height = lineHeight;
    out.color = color;
    return out;
}

} // namespace

WbTextStyle WbFonts::hand(const QString &text, double size, const QColor &color)
{
    // One Arabic letter anywhere switches the whole text to the Arabic face, its scale and its
    // taller lines.
    if (hasArabic(text))
        return style(kArefRuqaa, size * 1.05, color, 400, kKalam, 1.6);
    return style(kKalam, size * 1.08, color, 400, kArefRuqaa);
}

WbTextStyle WbFonts::body(const QString &text, double size, const QColor &color, bool bold)
{
    if (hasArabic(text))
        return style(kTajawal, size, color, bold ? 700 : 500, kKalam);
    return style(kKalam, size * 1.05, color, bold ? 700 : 400, kTajawal);
}

WbTextStyle WbFonts::title(const QString &text)
{
    if (hasArabic(text))
        return style(kTajawal, 54, kWbInk, 800, kKalam, 1.25);
    return style(kKalam, 54, kWbInk, 700, kTajawal, 1.2);
}

WbTextStyle WbFonts::ui(double size, const QColor &color, int weight)
{
    WbTextStyle out = style(kTajawal, size, color, weight, {});
    // Drops the line height style() fills in by default, so ui texts carry none.
    out.height.reset();
    return out;
}

WbTextStyle WbFonts::code(double size, const QColor &color, bool bold)
{
    WbTextStyle out = style(kJetBrainsMono, size, color, bold ? 700 : 400, kTajawal, 1.45);
    // Qt 6.4 cannot switch single OpenType features off; skipping optional shaping drops the
    // programming ligatures of Latin text while Arabic comments are still joined.
    out.font.setStyleStrategy(QFont::PreferNoShaping);
    return out;
}

void WbFonts::preload()
{
    ui::registerAppFonts();
}

} // namespace ivra::whiteboard
