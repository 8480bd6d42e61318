/*
 * Cleans up converted text in two stages: compose() merges letters with their combining marks,
 * then tidy() runs a fixed sequence of space replacements and trims the ends. The later patterns
 * match spaces but no tabs, so they count on the first one having reduced mixed runs to one space.
 */
#include "ui_kit/math/tidy.h"

#include "ui_kit/math/script_tables.h"
#include "ui_kit/math/text_helpers.h"

#include <QRegularExpression>

#include <algorithm>

namespace ivra::kit::mathtext {

namespace {

bool isComposableMark(QChar c)
{
    return c.unicode() >= 0x0300 && c.unicode() <= 0x0308;
}

// A letter followed by a mark becomes one character where Unicode has one, so fonts without
// good mark placement still show â and ẋ.
QString compose(const QString &text)
{
    // Text without such marks is returned as it is, without building a copy character by
    // character.
    if (std::none_of(text.cbegin(), text.cend(), isComposableMark))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isAsciiLetter(c) && i + 1 < text.size() && isComposableMark(text[i + 1])) {
            const QChar composed = composedLetter(c, text[i + 1]);
            // Without a precomposed form both characters are kept, so nothing is lost. Either way
            // the mark is used up here; a second mark after it is copied unchanged by a later
            // round.
            if (composed.isNull()) {
                out += c;
                out += text[i + 1];
            } else {
                out += composed;
            }
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

QString tidy(const QString &text)
{
    static const QRegularExpression spaceRuns(QStringLiteral("[ \\t]{2,}"));
    static const QRegularExpression aroundLineFeed(QStringLiteral(" *\\n *"));
    static const QRegularExpression afterOpening(QStringLiteral("([(\\[]) +"));
    static const QRegularExpression beforeClosing(QStringLiteral(" +([)\\]])"));
    static const QRegularExpression beforeSeparator(QStringLiteral(" +([,;])"));

    QString s = compose(text);
    // Runs go first: in "a \t\nb" the space and tab become one space, which the next pattern then
    // removes beside the line feed. By the end "( a , b )" has become "(a, b)".
    s.replace(spaceRuns, QStringLiteral(" "));
    s.replace(aroundLineFeed, QStringLiteral("\n"));
    s.replace(afterOpening, QStringLiteral("\\1"));
    s.replace(beforeClosing, QStringLiteral("\\1"));
    s.replace(beforeSeparator, QStringLiteral("\\1"));
    // trimmed() uses the wider whitespace set, so line feeds and no-break spaces at the ends go
    // too.
    return trimmed(s);
}

} // namespace ivra::kit::mathtext
