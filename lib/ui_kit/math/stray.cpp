/*
 * Replaces a fixed set of commands in text outside math spans, using regular expressions built
 * once on first use. Special forms are rewritten first, and one combined pattern then handles the
 * remaining names through the Greek and symbol tables.
 */
#include "ui_kit/math/stray.h"

#include "ui_kit/math/symbol_tables.h"
#include "ui_kit/math/text_helpers.h"

#include <QStringList>

#include <algorithm>

namespace ivra::kit::mathtext {

namespace {

constexpr QStringView kStrayNames[] = {
    u"times",
    u"cdot",
    u"div",
    u"pm",
    u"mp",
    u"le",
    u"leq",
    u"ge",
    u"geq",
    u"ne",
    u"neq",
    u"approx",
    u"equiv",
    u"propto",
    u"infty",
    u"partial",
    u"nabla",
    u"to",
    u"rightarrow",
    u"leftarrow",
    u"Rightarrow",
    u"Leftarrow",
    u"Leftrightarrow",
    u"implies",
    u"iff",
    u"therefore",
    u"degree",
    u"circ",
    u"sqrt",
    u"ldots",
    u"cdots",
};

// Longest names first, so "\leq" is not read as "\le" followed by "q".
QRegularExpression buildStrayPattern()
{
    QStringList names = greekLetters().keys();
    for (QStringView name : kStrayNames)
        names << name.toString();
    // Hash keys come in no fixed order; sorting equal lengths by name gives the same pattern on
    // each run.
    std::stable_sort(names.begin(), names.end(),
        [](const QString &a, const QString &b) { return a.size() != b.size() ? a.size() > b.size() : a < b; });
    // Names are joined unescaped, so they must be free of regex characters. The lookahead leaves
    // "\pine" alone but still accepts "\pi2".
    return QRegularExpression(QStringLiteral("\\\\(") + names.join(u'|') + QStringLiteral(")(?![A-Za-z])"));
}

} // namespace

QString strayToPlain(const QString &run)
{
    static const QRegularExpression hasCommand(QStringLiteral("\\\\[A-Za-z]"));
    static const QRegularExpression code(QStringLiteral("```|`[^`\\n]+`"));
    static const QRegularExpression textCommand(QStringLiteral("\\\\text(?:bf|rm|it)?\\{([^{}]*)\\}"));
    static const QRegularExpression raisedCirc(QStringLiteral("\\^") + kWs + QStringLiteral("*\\{?\\\\circ\\}?"));
    static const QRegularExpression digitCirc(QStringLiteral("(\\d)") + kWs + QStringLiteral("*\\\\circ(?![A-Za-z])"));
    static const QRegularExpression stray = buildStrayPattern();

    if (!run.contains(hasCommand) || run.contains(code))
        return run;
    QString s = run;
    s.replace(textCommand, QStringLiteral("\\1"));
    // Both degree forms must be handled before the general pass, which would turn "\circ" into
    // "∘": "90^\circ" and "90\circ" become "90°".
    s.replace(raisedCirc, QStringLiteral("°"));
    s.replace(digitCirc, QStringLiteral("\\1°"));
    return replaceEach(s, stray, [](const QRegularExpressionMatch &m) {
        const QString name = m.captured(1);
        if (const QString letter = greekLetters().value(name); !letter.isEmpty())
            return letter;
        if (const QString symbol = symbols().value(name); !symbol.isEmpty())
            return symbol;
        // "\sqrt" has no symbol row, so it gets its sign here, and "\sqrt{2}" becomes "√{2}".
        return name == u"sqrt" ? QStringLiteral("√") : m.captured(0);
    });
}

} // namespace ivra::kit::mathtext
