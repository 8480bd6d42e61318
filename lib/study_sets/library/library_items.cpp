/*
 * Turns the raw texts of quiz, solved problem and flashcard records into the short strings and the
 * question count that the library shows. The text overloads parse and pick fallbacks. The record
 * overloads put a static memo in front of them, looked up by the record's id and checked against a
 * signature of the texts, so repeated calls need not parse again.
 */
#include "library_items.h"

#include <base/answer_parsers.h>
#include <ui_kit/lists/text_memo.h>

#include <QHashFunctions>

#include <tuple>

namespace ivra::study::library {

namespace {

// Each of the three memos gets this capacity for itself, so quizzes, solutions and cards do not
// push each other out.
constexpr int kMemoCapacity = 60;

using Signature = std::tuple<qsizetype, size_t, QString>;

// Size and hash stand in for the long text, so the signature holds no copy of it; the short extra
// is kept whole.
Signature signatureOf(const QString &text, const QString &extra = {})
{
    return { text.size(), qHash(text), extra };
}

QString trimmedOr(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

IvraQuizItem quizItem(const QString &details, const QString &subjectField)
{
    IvraQuizItem item;
    item.subject = subjectField.isEmpty() ? trimmedOr(base::extractSubject(details)) : subjectField;
    item.title = trimmedOr(base::extractTitle(details));
    // With no title and the subject "Biology" the title becomes "Biology"; with neither it is
    // "Quiz".
    if (item.title.isEmpty())
        item.title = item.subject.isEmpty() ? QStringLiteral("Quiz") : item.subject;
    item.emoji = base::extractEmoji(details).value_or(QStringLiteral("🚀"));
    item.count = int(base::extractQsForQuizzes(details).size());
    return item;
}

IvraLibrarySolution solution(const QString &detailedSolution)
{
    IvraLibrarySolution item;
    item.title = trimmedOr(base::extractTitle(detailedSolution));
    item.subject = trimmedOr(base::extractSubject(detailedSolution));
    // Both can still be empty here; SolutionTiles::paintTile puts a translated word in their
    // place.
    if (item.title.isEmpty())
        item.title = item.subject;
    return item;
}

QString cardSubject(const QString &subjectField, const QString &fullCardDetails)
{
    // Only an empty field leads to the details. A field of spaces is chosen, trimmed to nothing
    // and ends as "Subject".
    const QString subject
        = subjectField.isEmpty() ? trimmedOr(base::extractSubject(fullCardDetails)) : subjectField.trimmed();
    return subject.isEmpty() ? QStringLiteral("Subject") : subject;
}

IvraQuizItem quizItem(const backend::QuizzesRecord &record)
{
    static kit::IvraTextMemo<IvraQuizItem, Signature> memo(kMemoCapacity);
    const QString details = record.fullQuizzesDetails();
    // The subject belongs in the signature because it overrides the parsed one, so a change to it
    // alone must rebuild the item.
    return memo.of(record.reference().id(), signatureOf(details, record.subject()),
        [&] { return quizItem(details, record.subject()); });
}

IvraLibrarySolution solution(const backend::IvraProblemsRecord &record)
{
    static kit::IvraTextMemo<IvraLibrarySolution, Signature> memo(kMemoCapacity);
    const QString text = record.detailedSolution();
    return memo.of(record.reference().id(), signatureOf(text), [&] { return solution(text); });
}

QString cardSubject(const backend::FlashcardsRecord &record)
{
    static kit::IvraTextMemo<QString, Signature> memo(kMemoCapacity);
    const QString text = record.fullCardDetails();
    return memo.of(record.reference().id(), signatureOf(text, record.subject()),
        [&] { return cardSubject(record.subject(), text); });
}

QString quizSubtitle(const IvraQuizItem &item, const QString &countText)
{
    QStringList parts;
    if (!item.subject.isEmpty())
        parts << item.subject;
    if (item.count > 0)
        parts << countText;
    return parts.join(QStringLiteral("  ·  "));
}

} // namespace ivra::study::library
