/*
 * Counts UTF-16 units, not characters: capped at 10, an emoji at units 9–10 goes whole.
 */
#include "text_cap.h"

namespace ivra {

QString capText(QString text, qsizetype maxUnits)
{
    if (text.size() <= maxUnits)
        return text;
    qsizetype cut = maxUnits;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    text.truncate(cut);
    return text;
}

} // namespace ivra
