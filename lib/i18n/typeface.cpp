/*
 * Builds text styles in Outfit or Tajawal. ivraFont() asks ivraIsAr() on each call, while IvraType
 * goes by a flag that setArabic() must set first. Both go through makeStyle(), which fills the
 * font and keeps the exact size.
 */
#include "typeface.h"

#include "text_pick.h"

#include <QLatin1String>
#include <QtMath>

namespace ivra::i18n {

namespace {

const QString kOutfit = QStringLiteral("Outfit");
const QString kTajawal = QStringLiteral("Tajawal");

// A pixel size must be at least 1, so 0.4, which rounds to 0, is raised to 1; 13.5 gives a
// 14-pixel font while fontSize stays 13.5.
IvraTextStyle makeStyle(const QString &family, double size, int weight, bool italic)
{
    IvraTextStyle style;
    style.font.setFamily(family);
    style.font.setPixelSize(qMax(1, qRound(size)));
    style.font.setWeight(QFont::Weight(weight));
    style.font.setItalic(italic);
    style.fontSize = size;
    return style;
}

} // namespace

IvraTextStyle ivraFont(double size, int weight, const IvraFontOptions &options)
{
    const bool arabic = ivraIsAr();
    IvraTextStyle style = makeStyle(arabic ? kTajawal : kOutfit, size, weight, false);
    style.color = options.color;
    style.height = options.height;
    if (!arabic)
        style.font.setLetterSpacing(QFont::AbsoluteSpacing, options.spacing);
    return style;
}

IvraTextStyle IvraType::font(int weight, const IvraTypeOptions &options)
{
    IvraTextStyle style = makeStyle(
        s_arabic ? kTajawal : kOutfit, options.fontSize.value_or(14), weight, options.italic.value_or(false));
    style.color = options.color;
    return style;
}

// font() makes a fresh style without line height, decoration or spacing, so these are copied over
// one by one; a property added to the styles has to be copied here as well.
IvraTextStyle IvraType::swap(const IvraTextStyle &style)
{
    const QString family = style.font.family();
    if (!family.startsWith(QLatin1String("ReadexPro")) && !family.startsWith(QLatin1String("Readex Pro")))
        return style;
    IvraTextStyle out = font(
        style.font.weight(), { .color = style.color, .fontSize = style.fontSize, .italic = style.font.italic() });
    out.height = style.height;
    out.font.setUnderline(style.font.underline());
    out.font.setOverline(style.font.overline());
    out.font.setStrikeOut(style.font.strikeOut());
    if (!s_arabic)
        out.font.setLetterSpacing(QFont::AbsoluteSpacing, style.font.letterSpacing());
    return out;
}

} // namespace ivra::i18n
