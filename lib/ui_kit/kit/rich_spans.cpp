/*
 * Turns marked-up text into runs flagged bold or math. Math is converted first; the text is then
 * split at the bold marks, and addMathSpans splits each piece again at the math marks, which it
 * drops. A leading label, if asked for, is taken off before the bold split.
 */
#include "rich_spans.h"

#include <base/ecma_regex.h>
#include <i18n/script.h>
#include <ui_kit/math/math_text.h>

#include <QRegularExpression>

namespace ivra::kit {

namespace {

constexpr QChar kMathStart(0xE000);
constexpr QChar kMathEnd(0xE001);
const QString kBoldMark = QStringLiteral("**");

void addMathSpans(std::vector<IvraRichSpan> &spans, QStringView piece, bool bold)
{
    qsizetype at = 0;
    while (at < piece.size()) {
        const qsizetype start = piece.indexOf(kMathStart, at);
        if (start < 0) {
            spans.push_back({ piece.mid(at).toString(), bold, false });
            return;
        }
        if (start > at)
            spans.push_back({ piece.mid(at, start - at).toString(), bold, false });
        qsizetype end = piece.indexOf(kMathEnd, start + 1);
        // Without an end mark, the math runs to the end of the piece.
        if (end < 0)
            end = piece.size();
        if (end > start + 1)
            spans.push_back({ piece.mid(start + 1, end - start - 1).toString(), bold, true });
        at = end + 1;
    }
}

} // namespace

IvraRichContent ivraRichContent(const QString &text, bool label)
{
    static const QRegularExpression leadingLabel
        = base::ecmaRegex(u"^((?:Step\\s*\\d+|الخطوة\\s*\\d+|\\d{1,2}[.)])?[^.:\\n]{0,48}:)\\s");

    QString marked = kit::ivraMathMarked(text);
    marked.replace(QStringLiteral("***"), kBoldMark);

    IvraRichContent content;
    content.direction = i18n::ivraTextDirection(kit::ivraMathUnmark(marked).remove(kBoldMark));

    QStringView rest(marked);
    if (label) {
        const auto match = leadingLabel.match(marked);
        // A label holding a bold mark stays in the text: taking "**Note: " off "**Note: a** b"
        // would leave a single mark and make b bold instead of a.
        if (match.hasMatch() && !match.capturedView(0).contains(kBoldMark)) {
            // The label may hold converted math too; its marks must not reach the screen.
            addMathSpans(content.spans, QString(match.captured(1) + u' '), true);
            rest = rest.mid(match.capturedLength(0));
        }
    }

    qsizetype index = 0;
    // Odd pieces lie between marks: "a **b** c" gives "a ", "b", " c". Empty pieces count too, so
    // "**b**" keeps b at index 1.
    for (const QStringView piece : rest.split(kBoldMark)) {
        if (!piece.isEmpty())
            addMathSpans(content.spans, piece, index % 2 == 1);
        ++index;
    }
    return content;
}

} // namespace ivra::kit
