/*
 * Turns a recording, a solved question, a flashcard set or a quiz into the kind, title and
 * material that a tutor chat is given. The factories lay their source out as labelled sections or
 * numbered lines, cap the result and pass it to the constructor, which stores what it gets
 * unchanged. Titles go through ivraChatShortTitle and long material through cap, and both cut with
 * ivraCutText so that no character is split.
 */
#include "chat_topic.h"

#include <base/answer_parsers.h>
#include <base/ecma_regex.h>
#include <base/solution_parts.h>

#include <QRegularExpression>

namespace ivra::chat {

namespace {

// The limits count UTF-16 units of the text that is kept. The ellipsis comes on top, so a capped
// material can be 9,001 units long.
constexpr qsizetype kTitleMax = 80;
constexpr qsizetype kMaterialMax = 9000;
constexpr qsizetype kRecordingMax = 60000;
const QString kEllipsis = QStringLiteral("…");

QString cap(const QString &text, qsizetype max = kMaterialMax)
{
    if (text.size() <= max)
        return text;
    return ivraCutText(text, max) + kEllipsis;
}

QString trimmed(const QString &text)
{
    return base::trimSpace(text);
}

// "<label>:\n<text>" for each non-empty text, joined by a blank line.
QString sections(std::initializer_list<std::pair<const char16_t *, QString>> parts)
{
    QStringList out;
    for (const auto &[label, text] : parts)
        if (!text.isEmpty())
            out << QString::fromUtf16(label) + QStringLiteral(":\n") + text;
    return out.join(QStringLiteral("\n\n"));
}

// An item that does not have the card form is still listed, as its number and its trimmed text.
QString cardLine(int number, const QString &item)
{
    // The first group is greedy, so brackets inside a question survive: "Q:[a[1]] A:{x}" gives
    // "a[1]" and "x". The dot also matches line breaks, which lets a card span several lines.
    static const QRegularExpression card(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(Q:\[(.*)\] A:\{(.*)\})")),
        QRegularExpression::DotMatchesEverythingOption);
    const QString text = trimmed(item);
    const QRegularExpressionMatch match = card.match(text);
    if (!match.hasMatch())
        return QStringLiteral("%1. %2").arg(number).arg(text);
    // Both texts go into one arg call, which fills %2 and %3 in a single pass. Chained calls would
    // replace a "%3" that the question itself contains.
    return QStringLiteral("%1. Q: %2\n   A: %3")
        .arg(number)
        .arg(trimmed(match.captured(1)), trimmed(match.captured(2)));
}

QString optionLabel(qsizetype index, const QString &option)
{
    return QChar(char16_t(u'A' + index)) + QStringLiteral(") ") + option;
}

QString quizLine(int number, const IvraChatQuizQuestion &q)
{
    QStringList options;
    for (qsizetype i = 0; i < q.options.size(); ++i)
        options << optionLabel(i, q.options[i]);
    // Only the prefix goes through arg, so a percent sign in the question or its options stays as
    // written.
    QString line = QStringLiteral("%1. ").arg(number) + q.question + QStringLiteral("\n   ")
        + options.join(QStringLiteral("   "));
    // An index outside the options, such as -1, leaves the right answer out instead of reading
    // past the list.
    if (q.correctIndex >= 0 && q.correctIndex < q.options.size())
        line += QStringLiteral("\n   Right answer: ") + optionLabel(q.correctIndex, q.options[q.correctIndex]);
    if (const QString why = trimmed(q.explanation); !why.isEmpty())
        line += QStringLiteral("\n   Why: ") + why;
    return line;
}

} // namespace

QString ivraCutText(const QString &text, qsizetype max)
{
    if (text.size() <= max)
        return text;
    // A negative max counts as 0. The text is longer than max here, so at(end) below is a valid
    // position.
    qsizetype end = std::max<qsizetype>(max, 0);
    // With max 80, a pair at positions 79 and 80 would be split, so the cut moves back to 79
    // units.
    if (end > 0 && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    return text.left(end);
}

QString ivraChatShortTitle(const QString &text)
{
    static const QRegularExpression spaces = base::ecmaRegex(u"\\s+");
    // Runs of white space become one space before the length is measured, so line breaks and
    // indentation do not use up the title's 80 units.
    const QString one = trimmed(QString(text).replace(spaces, QStringLiteral(" ")));
    return one.size() > kTitleMax ? ivraCutText(one, kTitleMax) + kEllipsis : one;
}

IvraChatTopic::IvraChatTopic(QString kind, QString title, QString material)
    : m_kind(std::move(kind))
    , m_title(std::move(title))
    , m_material(std::move(material))
{
}

IvraChatTopic IvraChatTopic::recording(const QString &summary, const QString &title, const QString &transcript)
{
    // The summary comes first because the cap cuts from the end: an overlong recording loses the
    // tail of its transcript.
    const QString material = sections({ { u"Summary", trimmed(summary) }, { u"Transcript", trimmed(transcript) } });
    return { QStringLiteral("recording"), ivraChatShortTitle(title), cap(material, kRecordingMax) };
}

IvraChatTopic IvraChatTopic::solution(const QString &answer)
{
    const auto parts = base::IvraSolutionParts::parse(answer);
    QString material = sections({ { u"Question", parts.content() }, { u"Solution", parts.detailed() },
        { u"Final answer", parts.finalAnswer() } });
    // An answer in which none of the three parts was found is used whole.
    if (material.isEmpty())
        material = trimmed(answer);
    // The title falls back to the subject, then to the first line of the question.
    QString title = !parts.title().isEmpty() ? parts.title() : parts.subject();
    if (title.isEmpty())
        title = parts.content().section(u'\n', 0, 0);
    return { QStringLiteral("solution"), ivraChatShortTitle(title), cap(material) };
}

IvraChatTopic IvraChatTopic::flashcards(const QString &setText, const QStringList &cards)
{
    const QStringList items = cards.isEmpty() ? base::extractQAs(setText) : cards;
    QStringList lines;
    for (qsizetype i = 0; i < items.size(); ++i)
        lines << cardLine(int(i + 1), items[i]);
    // The title and its fallback, the subject, come from the set's text even when the cards are
    // passed in separately.
    QString title = trimmed(base::extractTitle(setText).value_or(QString()));
    if (title.isEmpty())
        title = trimmed(base::extractSubject(setText).value_or(QString()));
    return { QStringLiteral("flashcards"), ivraChatShortTitle(title), cap(lines.join(u'\n')) };
}

IvraChatTopic IvraChatTopic::quiz(int index, const std::vector<IvraChatQuizQuestion> &questions, const QString &title)
{
    QStringList lines;
    for (size_t i = 0; i < questions.size(); ++i)
        lines << quizLine(int(i + 1), questions[i]);
    // Positions count from 0 and the text from 1, so index 0 reads "question 1". Widening before
    // the addition keeps the largest int from overflowing.
    const QString material
        = lines.join(u'\n') + QStringLiteral("\n\nThe student is on question %1.").arg(qint64(index) + 1);
    return { QStringLiteral("quiz"), ivraChatShortTitle(title), cap(material) };
}

} // namespace ivra::chat
