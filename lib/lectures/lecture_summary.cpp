/*
 * Turns a lecture's transcript into a summary, or rewrites an existing one, by sending a fixed
 * request with the text attached and storing the answer on the lecture. Both public tasks refuse
 * empty input first, build a prompt, and hand over to askAndStore, which asks, checks the answer
 * and only then writes. A failure at any step ends the task with that error, so the caller gets
 * text only once it is stored.
 */
#include "lecture_summary.h"

#include <solve/api/translation.h>

#include <backend/records/recording_record.h>

namespace ivra::lectures {

namespace {

// The answer as new text; anything else (a map, a number, nothing, blank) is a failure.
Result<QString> textOf(const Result<Value> &answer)
{
    if (!answer)
        return answer.error();
    // The type is tested before the conversion, so a number is refused instead of becoming a
    // summary such as "42". Trimming serves this test alone; the text returned keeps its outer
    // spaces.
    if (!answer->isString() || answer->toString().trimmed().isEmpty())
        return Error { kNotTextCode, QStringLiteral("The summary answer is not text.") };
    return answer->toString();
}

// Parameters are taken by value because the coroutine still uses lecture after its first
// suspension, when a caller's own objects may be gone.
QCoro::Task<Result<QString>> askAndStore(
    backend::AppHandle app, firebase::DocumentRef lecture, QString prompt, bool markSummarized)
{
    // Everything awaited is named: GCC 12 destroys co_await temporaries twice.
    const Result<Value> answer = co_await solve::processAcademicText(std::move(app), std::move(prompt));
    const Result<QString> text = textOf(answer);
    if (!text)
        co_return text.error();
    backend::RecordingRecordFields fields { .summary = *text };
    // An edit leaves this unset, so only a first summary marks the lecture.
    if (markSummarized)
        fields.summarized = true;
    ValueMap data = backend::createRecordingRecordData(fields);
    const Result<void> written = co_await lecture.update(std::move(data));
    if (!written)
        co_return written.error();
    co_return *text;
}

} // namespace

QString summaryPrompt()
{
    // The trailing spaces matter: the transcript is appended directly after them.
    return QStringLiteral(
        "summarize the provided transcript in a clear and structured way using the same language as the transcript "
        "make sure the summary is easy to understand do not add introductions or extra text only output the summary "
        "do not use special characters or formatting like bullets or stars ensure the output language always matches "
        "the transcript language (if transcript is in english respond in english...etc)    ");
}

QString summaryEditPrompt(SummaryEdit edit)
{
    const QString verb = edit == SummaryEdit::Simpler ? QStringLiteral("rephrase") : QStringLiteral("structure");
    const QString result
        = edit == SummaryEdit::Simpler ? QStringLiteral("the rephrased summary") : QStringLiteral("the new summary");
    // Simpler gives "rephrase the following summary … (respond with just the rephrased summary
    // dont add …".
    return verb + QStringLiteral(" the following summary in an easier to understand way (respond with just ") + result
        + QStringLiteral(" dont add any other thing for example dont say \"okay here is the summary\")  (dont include "
                         "special chracters or *)   ");
}

QCoro::Task<Result<QString>> writeLectureSummary(
    backend::AppHandle app, firebase::DocumentRef lecture, QString transcript)
{
    if (transcript.trimmed().isEmpty())
        co_return Error { kNoTextCode, QStringLiteral("This lecture has no transcript yet.") };
    QString prompt = summaryPrompt() + transcript;
    co_return co_await askAndStore(std::move(app), std::move(lecture), std::move(prompt), true);
}

QCoro::Task<Result<QString>> editLectureSummary(
    backend::AppHandle app, firebase::DocumentRef lecture, QString summary, SummaryEdit edit)
{
    if (summary.isEmpty())
        co_return Error { kNoTextCode, QStringLiteral("This lecture has no summary yet.") };
    QString prompt = summaryEditPrompt(edit) + summary;
    co_return co_await askAndStore(std::move(app), std::move(lecture), std::move(prompt), false);
}

} // namespace ivra::lectures
