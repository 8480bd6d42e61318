/*
 * Trims before measuring, so outer whitespace never uses up the limit.
 */
#include "preview.h"

namespace ivra::kit {

QString ivraPreview(const QString &text)
{
    constexpr qsizetype kMaxUnits = 600;
    const QString trimmed = text.trimmed();
    if (trimmed.size() <= kMaxUnits)
        return trimmed;
    // A high surrogate at index 599 would lose its partner.
    const bool splitsPair = trimmed.at(kMaxUnits - 1).isHighSurrogate();
    return trimmed.left(splitsPair ? kMaxUnits - 1 : kMaxUnits);
}

} // namespace ivra::kit
