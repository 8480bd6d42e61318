#include "study_items.h"

#include <study_sets/library/library_parts.h>

#include <base/answer_parsers.h>
#include <i18n/localizations.h>
#include <shell/widgets/date_format.h>
#include <ui_kit/lists/text_memo.h>

#include <QHashFunctions>

#include <tuple>

namespace ivra::study::lists {

namespace {

constexpr int kMemoCapacity = 400;

using Signature = std::tuple<qsizetype, size_t, int, QString>;

QString trimmedOr(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

IvraStudyItem fromText(const QString &text, const QString &subjectField, const QString &fallbackTitle)
{
    IvraStudyItem item;
    const QString subject = subjectField.trimmed();
    item.subject = subject.isEmpty() ? trimmedOr(base::extractSubject(text)) : subject;
    item.title = trimmedOr(base::extractTitle(text));
    if (item.title.isEmpty())
        item.title = item.subject.isEmpty() ? fallbackTitle : item.subject;
    return item;
}

} // namespace

IvraStudyItem quizText(const QString &details, const QString &subjectField, int schemeCount)
{
    IvraStudyItem item = fromText(details, subjectField, QStringLiteral("Quiz"));
    item.emoji = base::extractEmoji(details).value_or(QString());
    item.count = schemeCount > 0 ? schemeCount : int(base::extractQsForQuizzes(details).size());
    return item;
}

IvraStudyItem cardsText(const QString &fullCardDetails, const QString &subjectField)
{
    IvraStudyItem item = fromText(fullCardDetails, subjectField, QStringLiteral("Flashcards"));
    item.count = int(base::extractQAs(fullCardDetails).size());
    return item;
}

IvraStudyItem quizRow(const backend::QuizzesRecord &record, const Clock &clock)
{
    static kit::IvraTextMemo<IvraStudyItem, Signature> memo(kMemoCapacity);
    const QString details = record.fullQuizzesDetails();
    const int scheme = int(record.quizScheme().size());
    IvraStudyItem item = memo.of(record.reference().id(), { details.size(), qHash(details), scheme, record.subject() },
        [&] { return quizText(details, record.subject(), scheme); });
    item.when = whenText(record.timeCreated(), clock);
    return item;
}

IvraStudyItem cardsRow(const backend::FlashcardsRecord &record, const Clock &clock)
{
    static kit::IvraTextMemo<IvraStudyItem, Signature> memo(kMemoCapacity);
    const QString text = record.fullCardDetails();
    IvraStudyItem item = memo.of(record.reference().id(), { text.size(), qHash(text), 0, record.subject() },
        [&] { return cardsText(text, record.subject()); });
    item.when = whenText(record.timeCreated(), clock);
    return item;
}

QString whenText(const std::optional<Timestamp> &time, const Clock &clock)
{
    if (!time)
        return {};
    return shell::relativeDateTime(time->toDateTime(), i18n::FFLocalizations::of().languageCode(), clock);
}

QString countText(std::optional<int> length, std::optional<int> total, bool more)
{
    if (!length)
        return {};
    const QString middot = QStringLiteral(" · ");
    if (total)
        return middot + QString::number(*total);
    return middot + QString::number(*length) + (more ? QStringLiteral("+") : QString());
}

QColor colorFor(const IvraStudyItem &item)
{
    const QString &text = item.subject.isEmpty() ? item.title : item.subject;
    int sum = 0;
    for (const QChar c : text)
        sum = (sum + c.unicode()) % 6;
    return studyPaletteColor(sum);
}

} // namespace ivra::study::lists
