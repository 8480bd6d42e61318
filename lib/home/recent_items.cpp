/*
 * Merges the solutions, quizzes, flashcard sets, recordings and lessons into the home tab's recent
 * list. Each record becomes an entry with a title, a second line, a sort date and the target a tap
 * leads to; recentItems then drops untitled rows, sorts, cuts to kRecentMax and only then words
 * the ages. Titles and subjects are parsed out of the AI answers by labelsOf, whose memo is shared
 * by all callers, so rebuilding the list does not parse unchanged texts again.
 */
#include "recent_items.h"

#include <base/answer_parsers.h>
#include <base/route_params.h>
#include <base/solution_parts.h>
#include <i18n/localizations.h>
#include <i18n/text_pick.h>
#include <lectures/api/lecture_title.h>
#include <shell/widgets/date_format.h>
#include <ui_kit/lists/text_memo.h>

#include <algorithm>
#include <array>
#include <utility>

namespace ivra::home {

namespace {

// Title and subject found in an AI answer, and the first words of the question it answers.
struct Labels {
    // Title and subject are trimmed and are empty, not absent, when the answer has none, so
    // callers test them with isEmpty.
    QString title;
    QString subject;
    QString question;
};

// A row's title made of a question: its first words, cut with an ellipsis.
constexpr int kTitleWords = 8;
const QString kNoTitle = QStringLiteral("…");

// The question an answer restates under "Content:"; none for an answer without that label.
QString questionOf(const QString &text)
{
    // The label is matched exactly, colon and case included; without it the parser is not run at
    // all.
    return text.contains(u"Content:") ? base::IvraSolutionParts::parse(text).content() : QString();
}

QString firstWords(const QString &text)
{
    // Line breaks and runs of spaces become single spaces first, so they do not count as words.
    // Eight words come back whole; nine come back as the first eight followed by "…".
    QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.size() <= kTitleWords)
        return words.join(u' ');
    words.resize(kTitleWords);
    return words.join(u' ') + kNoTitle;
}

using LabelSignature = std::pair<qsizetype, size_t>;

// Shared by every home tab: each answer text is read once while it stays the same.
Labels labelsOf(const QString &key, const QString &text)
{
    // The length and hash of the text are the signature under each key: an edited answer changes
    // them and is parsed again, while the same answer is served from the memo.
    static kit::IvraTextMemo<Labels, LabelSignature> memo(60);
    return memo.of(key, { text.size(), qHash(text) }, [&text] {
        return Labels { base::extractTitle(text).value_or(QString()).trimmed(),
            base::extractSubject(text).value_or(QString()).trimmed(), firstWords(questionOf(text)) };
    });
}

// In the order en, ar, es, fr, hi, zh, tr, de, because the text is chosen by the index of the app
// language.
const std::array<const char16_t *, 8> kQuestionWords { u"questions", u"سؤال", u"preguntas", u"questions", u"सवाल",
    u"題", u"soru", u"Fragen" };
const std::array<const char16_t *, 8> kCardWords { u"cards", u"بطاقة", u"tarjetas", u"cartes", u"कार्ड", u"張", u"kart",
    u"Karten" };

QString countText(qint64 n, const std::array<const char16_t *, 8> &words)
{
    // A count of zero gives no second line rather than "0 cards".
    if (n <= 0)
        return {};
    const int index = i18n::ivraPickIndex();
    // An index outside 0 to 7 falls back to English: 12 questions then read "12 questions".
    return QString::number(n) + u' ' + QString::fromUtf16(words[size_t(index >= 0 && index < 8 ? index : 0)]);
}

std::optional<QDateTime> dateOf(const std::optional<Timestamp> &stamp)
{
    if (!stamp)
        return std::nullopt;
    return stamp->toDateTime().toLocalTime();
}

QDateTime sortDate(const std::optional<QDateTime> &date)
{
    // The epoch start puts an undated record behind everything dated since 1970, and _ago turns
    // that same value into an empty age.
    return date.value_or(QDateTime::fromMSecsSinceEpoch(0));
}

RecentEntry entry(
    IvraActivityKind kind, QString title, QString sub, const std::optional<QDateTime> &date, RecentTarget target)
{
    // Aged once the newest are chosen.
    return { sortDate(date), { kind, std::move(title), {}, std::move(sub) }, std::move(target) };
}

std::optional<QString> text(const QString &value)
{
    return base::serializeParam(Value(value), base::ParamType::String);
}

RecentTarget solutionTarget(const QString &detailedSolution)
{
    return { QStringLiteral("soltiionpage2Copy"),
        base::withoutNulls({
            { QStringLiteral("questionContent"), text(QString()) },
            { QStringLiteral("title"), text(QString()) },
            { QStringLiteral("simpleSolution"), text(QString()) },
            { QStringLiteral("detailedSolution"), text(detailedSolution) },
        }),
        {} };
}

RecentTarget quizTarget(const backend::QuizzesRecord &quiz)
{
    base::RouteValueList scheme;
    // Every question is copied into its own shared object, so the target does not point into the
    // quiz record it was made from.
    for (const backend::QuizzQuestionStruct &question : quiz.quizScheme())
        scheme.emplace_back(base::StructPtr(std::make_shared<backend::QuizzQuestionStruct>(question)));
    return { QStringLiteral("quiz1Backend"),
        base::withoutNulls({
            { QStringLiteral("fullQuizzesDetails"), text(quiz.fullQuizzesDetails()) },
            { QStringLiteral("quizScheme"), base::serializeParam(scheme, base::ParamType::DataStruct, true) },
        }),
        {} };
}

RecentTarget recordingTarget(const backend::RecordingRecord &recording)
{
    // Unlike the other targets this one carries only the document's reference, not its text.
    return { QStringLiteral("summaryAudioDraft"),
        base::withoutNulls({ { QStringLiteral("camelCase"),
            base::serializeParam(Value(recording.reference().toReference()), base::ParamType::DocumentReference) } }),
        {} };
}

} // namespace

RecentTarget flashcardSetTarget(const QString &fullCardDetails)
{
    // The question items are extracted from the same text that is passed along whole, so the two
    // parameters agree.
    ValueList qAs;
    for (const QString &qa : base::extractQAs(fullCardDetails))
        qAs.emplace_back(qa);
    return { QStringLiteral("FlashcardBackend"),
        base::withoutNulls({
            { QStringLiteral("fullCardsDetails"), text(fullCardDetails) },
            { QStringLiteral("qAs"), base::serializeParam(Value(qAs), base::ParamType::String, true) },
        }),
        {} };
}

QString _ago(const std::optional<QDateTime> &when, const Clock &clock)
{
    // Undated entries arrive from recentItems as the epoch start, not as an absent value, which is
    // why the number is tested too.
    if (!when || !when->isValid() || when->toMSecsSinceEpoch() <= 0)
        return {};
    return shell::relativeDateTime(*when, i18n::FFLocalizations::of().languageCode(), clock);
}

std::optional<std::vector<RecentEntry>> recentItems(const RecentSources &sources, const Clock &clock)
{
    // Lessons do not count here: with lessons alone the result is still absent. One answered feed
    // is enough, and the others are then read as empty lists.
    if (!sources.solutions && !sources.quizzes && !sources.cards && !sources.recordings)
        return std::nullopt;
    std::vector<RecentEntry> entries;
    for (const auto &solution : sources.solutions.value_or(std::vector<backend::IvraProblemsRecord>())) {
        const QString details = solution.detailedSolution();
        // The prefixes "s/", "q/" and "c/" keep equal document ids of different collections apart
        // in the shared memo.
        const Labels labels = labelsOf(QStringLiteral("s/") + solution.reference().id(), details);
        const bool titled = !labels.title.isEmpty();
        // Every answer is listed: one without a title or subject goes by its question, as the
        // saved solutions do, or by an ellipsis.
        QString title = titled ? labels.title : labels.subject;
        // With no title, a subject such as "Physics" has already become the title, and the second
        // line stays empty so it is not shown twice. This step covers answers with neither. A
        // blank answer keeps an empty title and is dropped below.
        if (title.isEmpty() && !details.trimmed().isEmpty())
            title = labels.question.isEmpty() ? kNoTitle : labels.question;
        entries.push_back(entry(IvraActivityKind::solution, title, titled ? labels.subject : QString(),
            dateOf(solution.timeCreated()), solutionTarget(details)));
    }
    for (const auto &quiz : sources.quizzes.value_or(std::vector<backend::QuizzesRecord>())) {
        const Labels labels = labelsOf(QStringLiteral("q/") + quiz.reference().id(), quiz.fullQuizzesDetails());
        entries.push_back(
            entry(IvraActivityKind::quiz, !labels.title.isEmpty() ? labels.title : quiz.subject().trimmed(),
                countText(quiz.quizScheme().size(), kQuestionWords), dateOf(quiz.timeCreated()), quizTarget(quiz)));
    }
    for (const auto &set : sources.cards.value_or(std::vector<backend::FlashcardsRecord>())) {
        const QString details = set.fullCardDetails();
        const Labels labels = labelsOf(QStringLiteral("c/") + set.reference().id(), details);
        entries.push_back(
            entry(IvraActivityKind::cards, !labels.title.isEmpty() ? labels.title : set.subject().trimmed(),
                countText(set.numberOfCards(), kCardWords), dateOf(set.timeCreated()), flashcardSetTarget(details)));
    }
    for (const auto &recording : sources.recordings.value_or(std::vector<backend::RecordingRecord>()))
        entries.push_back(entry(IvraActivityKind::recording, lectures::lectureListTitle(recording.title()), {},
            dateOf(recording.time()), recordingTarget(recording)));
    // Lessons have an empty route and query; the lesson id alone tells where the tap leads.
    for (const auto &lesson : sources.lessons.value_or(std::vector<whiteboard::SessionSummary>()))
        entries.push_back(
            entry(IvraActivityKind::lesson, lesson.title.trimmed(), {}, lesson.updatedAt, { {}, {}, lesson.id }));

    // Done before the cut, so that a row which will not be shown does not take one of the places.
    std::erase_if(entries, [](const RecentEntry &one) {
        return one.activity.title.isEmpty() && one.activity.kind != IvraActivityKind::lesson;
    });
    // Stable, so entries with equal dates keep the order they were added in: solutions, quizzes,
    // sets, recordings, lessons.
    std::stable_sort(
        entries.begin(), entries.end(), [](const RecentEntry &a, const RecentEntry &b) { return a.date > b.date; });
    if (entries.size() > size_t(kRecentMax))
        entries.resize(size_t(kRecentMax));
    // The entries that were cut never have their age worded.
    for (RecentEntry &one : entries)
        one.activity.ago = _ago(one.date, clock);
    return entries;
}

} // namespace ivra::home
