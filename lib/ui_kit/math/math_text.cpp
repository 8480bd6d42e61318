/*
 * Converts answer text with math spans into readable text and turns the marked form into a plain
 * one. Marked subscripts are the link between the two steps: convertSpans() may leave them in its
 * result, and ivraMathUnmark() spells them out.
 */
#include "ui_kit/math/math_text.h"

#include "ui_kit/math/renderer.h"
#include "ui_kit/math/spans.h"

#include <algorithm>

namespace ivra::kit {

namespace {

// ASCII letters, ASCII digits and U+0370 to U+03FF count as plain. An empty subscript does not, so
// it comes out as "_()".
bool isPlainSubscript(QStringView s)
{
    if (s.isEmpty())
        return false;
    return std::all_of(s.begin(), s.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
            || (u >= 0x0370 && u <= 0x03FF);
    });
}

} // namespace

QString ivraMathMarked(const QString &text)
{
    if (text.isEmpty() || (!text.contains(u'\\') && !text.contains(u'$')))
        return text;
    return mathtext::convertSpans(text).value_or(text);
}

QString ivraMathUnmark(const QString &marked)
{
    using mathtext::kMarkEnd;
    using mathtext::kMarkStart;
    if (!marked.contains(kMarkStart))
        return marked;
    QString out;
    qsizetype i = 0;
    while (i < marked.size()) {
        const qsizetype start = marked.indexOf(kMarkStart, i);
        const qsizetype end = start < 0 ? -1 : marked.indexOf(kMarkEnd, start + 1);
        // No complete pair is left; the rest, including an unclosed start mark, is copied after
        // the loop.
        if (end < 0)
            break;
        out += QStringView(marked).mid(i, start - i);
        const QStringView content = QStringView(marked).mid(start + 1, end - start - 1);
        if (isPlainSubscript(content))
            out += u'_' + content.toString();
        else
            out += QStringLiteral("_(") + content.toString() + u')';
        // Continues after the end mark: "x", a marked "max" and "+1" give "x_max+1".
        i = end + 1;
    }
    out += QStringView(marked).mid(i);
    return out;
}

QString ivraMathPlain(const QString &text)
{
    return ivraMathUnmark(ivraMathMarked(text));
}

} // namespace ivra::kit
