/*
 * Rewrites a chemical formula in successive passes over one string, each working on the result of
 * the one before, so the order of the passes matters.
 */
#include "ui_kit/math/chem.h"

#include "ui_kit/math/script_tables.h"
#include "ui_kit/math/text_helpers.h"

namespace ivra::kit::mathtext {

QString chem(const QString &formula)
{
    static const QRegularExpression equilibrium(QStringLiteral("<=>|<->"));
    static const QRegularExpression charge(QStringLiteral("\\^\\{([^{}]*)\\}|\\^([0-9]*[+\\-]|[0-9]+)"));
    static const QRegularExpression count(QStringLiteral("([A-Za-z)\\]])(\\d+)"));
    static const QRegularExpression trailingCharge(
        QStringLiteral("([A-Za-z0-9\\x{2080}-\\x{2089})\\]])([+\\-])(?=") + kWs + QStringLiteral("|\\z)"));
    static const QRegularExpression spaces(kWs + QStringLiteral("+"));

    QString s = formula;
    // Must precede the plain arrows: replacing "->" first would turn "<->" into "<→".
    s.replace(equilibrium, QStringLiteral("⇌"));
    s.replace(QStringLiteral("->"), QStringLiteral("→"));
    s.replace(QStringLiteral("<-"), QStringLiteral("←"));
    s = replaceEach(s, charge, [](const QRegularExpressionMatch &m) {
        // Group 1 is the braced form and may be empty, so its position tells which alternative
        // matched, not its text.
        QString g = m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2);
        g.replace(u'-', u'−');
        return superscriptText(g).value_or(u'^' + g);
    });
    s = replaceEach(s, count, [](const QRegularExpressionMatch &m) {
        return m.captured(1) + subscriptText(m.captured(2)).value_or(m.captured(2));
    });
    // Runs after the counts: "NH4+" is "NH₄+" by now and becomes "NH₄⁺". The spaced plus in "A +
    // B" stays.
    s = replaceEach(s, trailingCharge,
        [](const QRegularExpressionMatch &m) { return m.captured(1) + (m.captured(2) == u"+" ? u'⁺' : u'⁻'); });
    s.replace(spaces, QStringLiteral(" "));
    return trimmed(s);
}

} // namespace ivra::kit::mathtext
