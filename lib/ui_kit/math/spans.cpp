/*
 * Splits a text into code, math spans and plain runs in one walk from left to right, and joins the
 * converted pieces in source order. Plain characters collect in a pending run that goes through
 * strayToPlain() just before the next span or code piece is appended. The content of a math span
 * is tokenized, parsed, rendered, flattened and tidied. A single span that fails makes the whole
 * conversion return nothing, so a caller never sees half-converted text.
 */
#include "ui_kit/math/spans.h"

#include "ui_kit/math/parser.h"
#include "ui_kit/math/renderer.h"
#include "ui_kit/math/stray.h"
#include "ui_kit/math/text_helpers.h"
#include "ui_kit/math/tidy.h"
#include "ui_kit/math/tokenizer.h"

#include <QRegularExpression>

namespace ivra::kit::mathtext {

namespace {

// Remembers the last search for a closing delimiter, so a text full of unclosed "\(" is
// still scanned in linear time: a later search from inside the known range has the same answer.
class DelimiterSearch {
public:
    explicit DelimiterSearch(QStringView needle)
        : m_needle(needle)
    {
    }

    // The kept answer is the first match at or after m_from. It holds for a start between m_from
    // and m_at, or for any later start when nothing was found. With a match at 40 searched from 5,
    // a search from 12 returns 40 without scanning, and one from 41 scans again. One object must
    // keep to one text, since a changed text is not noticed.
    qsizetype find(const QString &text, qsizetype from)
    {
        if (m_from < 0 || from < m_from || (m_at >= 0 && from > m_at)) {
            m_from = from;
            m_at = text.indexOf(m_needle, from);
        }
        return m_at;
    }

private:
    QStringView m_needle;
    qsizetype m_from = -1;
    qsizetype m_at = -1;
};

// Converted text may legitimately be longer than its source (marks, parentheses), never by
// this much.
qsizetype outputLimit(qsizetype sourceLength)
{
    // The constant part gives short spans room: 10 characters of source may yield up to 1184.
    return 16 * sourceLength + 1024;
}

} // namespace

// `open` must be the index of the opening dollar. A span is accepted when no space touches either
// dollar and no digit follows the closing one, or when its content holds a command, a script sign
// or a brace. So "$x$" is math, while "$5$10" is not.
std::optional<qsizetype> closingDollar(const QString &text, qsizetype open)
{
    static const QRegularExpression mathy(QStringLiteral("\\\\[A-Za-z]|[\\^_{}]"));
    const qsizetype start = open + 1;
    const qsizetype n = text.size();
    if (start >= n || text[start] == u'$')
        return std::nullopt;
    const bool tight = !isSpaceUnit(text[start]);
    for (qsizetype j = start; j < n;) {
        const QChar c = text[j];
        if (c == u'\n')
            return std::nullopt;
        // Skipping two units keeps an escaped "\$" from closing the span.
        if (c == u'\\') {
            j += 2;
            continue;
        }
        if (c != u'$') {
            ++j;
            continue;
        }
        // Only the first "$" is tried: "$5 and $10" stays text, "$ x^2 $" is math.
        const QChar before = text[j - 1];
        const bool digitAfter = j + 1 < n && isAsciiDigit(text[j + 1]);
        if ((tight && !isSpaceUnit(before) && !digitAfter)
            || mathy.match(QStringView(text).mid(start, j - start)).hasMatch())
            return j;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> mathToMarked(QStringView span)
{
    Parser parser(tokenize(span));
    const std::vector<Node> nodes = parser.parseAll();
    if (parser.failed())
        return std::nullopt;
    // The limit grows with this span alone, not with the whole text.
    Renderer renderer(outputLimit(span.size()));
    const Segs segs = renderer.seq(nodes);
    if (renderer.failed())
        return std::nullopt;
    return tidy(flat(segs));
}

std::optional<QString> convertSpans(const QString &text)
{
    QString out;
    QString pending;
    const auto flush = [&out, &pending] {
        out += strayToPlain(pending);
        pending.clear();
    };
    bool failed = false;
    const auto appendMath = [&out, &failed](QStringView span) {
        if (const std::optional<QString> converted = mathToMarked(span))
            out += *converted;
        else
            failed = true;
    };
    DelimiterSearch displayClose(u"$$");
    DelimiterSearch bracketClose(u"\\]");
    DelimiterSearch parenClose(u"\\)");

    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !failed) {
        const QChar c = text[i];
        // At the end of the text `next` is a null QChar, so the comparisons below fail without
        // bounds checks of their own.
        const QChar next = i + 1 < n ? text[i + 1] : QChar();

        // Backticks are tested first so that dollars and commands inside code stay as typed. A
        // fence of three or more may span lines; a shorter one must close on its own line, or it
        // is kept as plain characters.
        if (c == u'`') {
            qsizetype j = i;
            while (j < n && text[j] == u'`')
                ++j;
            const QStringView fence = QStringView(text).mid(i, j - i);
            const qsizetype k = text.indexOf(fence, j);
            if (k >= 0 && (fence.size() >= 3 || !QStringView(text).mid(j, k - j).contains(u'\n'))) {
                flush();
                out += QStringView(text).mid(i, k + fence.size() - i);
                i = k + fence.size();
            } else {
                pending += fence;
                i = j;
            }
            continue;
        }
        if (c == u'$' && next == u'$') {
            const qsizetype k = displayClose.find(text, i + 2);
            // An empty "$$$$" is no span: its dollars fall through to the single-dollar branch and
            // stay in the text.
            if (k > i + 2) {
                flush();
                appendMath(QStringView(text).mid(i + 2, k - i - 2));
                i = k + 2;
                continue;
            }
        }
        if (c == u'\\' && (next == u'[' || next == u'(')) {
            const qsizetype k = (next == u'[' ? bracketClose : parenClose).find(text, i + 2);
            if (k >= 0) {
                flush();
                appendMath(QStringView(text).mid(i + 2, k - i - 2));
                i = k + 2;
                continue;
            }
        }
        if (c == u'\\' && next == u'$') {
            pending += u'$';
            i += 2;
            continue;
        }
        if (c == u'$') {
            if (const std::optional<qsizetype> k = closingDollar(text, i)) {
                flush();
                appendMath(QStringView(text).mid(i + 1, *k - i - 1));
                i = *k + 1;
            } else {
                // "$\frac..." without a closing dollar: the stray dollar would only get in the way.
                if (!(next == u'\\' && i + 2 < n && isAsciiLetter(text[i + 2])))
                    pending += u'$';
                ++i;
            }
            continue;
        }
        pending += c;
        ++i;
    }
    if (failed)
        return std::nullopt;
    // Text after the last span is still pending here.
    flush();
    return out;
}

} // namespace ivra::kit::mathtext
