/*
 * Copies a style and lays the given changes over the copy, leaving the input untouched. The family
 * swap comes first so that an explicit fontFamily, set last, wins over it.
 */
#include "text_style_override.h"

#include <i18n/typeface.h>

namespace ivra::kit {

i18n::IvraTextStyle override(const i18n::IvraTextStyle &style, const TextStyleOverride &changes)
{
    i18n::IvraTextStyle out = i18n::IvraType::swap(style);
    if (changes.color.isValid())
        out.color = changes.color;
    if (changes.fontSize) {
        out.fontSize = *changes.fontSize;
        // Fonts take whole pixels, at least 1, while fontSize keeps the exact number: 12.5 gives a
        // 13-pixel font and a fontSize of 12.5.
        out.font.setPixelSize(qMax(1, qRound(*changes.fontSize)));
    }
    if (changes.fontWeight)
        out.font.setWeight(QFont::Weight(*changes.fontWeight));
    if (changes.italic)
        out.font.setItalic(*changes.italic);
    // All three flags are written, so None also clears a line the style already had.
    if (changes.decoration) {
        out.font.setUnderline(*changes.decoration == TextDecoration::Underline);
        out.font.setOverline(*changes.decoration == TextDecoration::Overline);
        out.font.setStrikeOut(*changes.decoration == TextDecoration::LineThrough);
    }
    out.font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    if (changes.lineHeight)
        out.height = changes.lineHeight;
    if (!changes.fontFamily.isEmpty())
        out.font.setFamily(changes.fontFamily);
    return out;
}

} // namespace ivra::kit
