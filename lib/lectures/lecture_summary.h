#pragma once

#include <backend/app_handle.h>

#include <core/error.h>

#include <firebase/firestore/document_ref.h>

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::lectures {

enum class SummaryEdit { Simpler, Structure };

// The fixed requests, sent with the text right after them.
[[nodiscard]] QString summaryPrompt();
[[nodiscard]] QString summaryEditPrompt(SummaryEdit edit);

// Error code of a lecture without a transcript: nothing was asked, nothing written.
inline const QString kNoTextCode = QStringLiteral("no-text");
// Error code of an answer that is not text (a map, a number, nothing, blank): nothing written.
inline const QString kNotTextCode = QStringLiteral("not-text");

// Asks for a summary of transcript and stores it on the lecture ("summary", "summarized").
// A blank transcript makes no call; an answer that is not text is a failure and writes nothing,
// so no made-up summary is kept.
[[nodiscard]] QCoro::Task<Result<QString>> writeLectureSummary(
    backend::AppHandle app, firebase::DocumentRef lecture, QString transcript);

// Rewrites a stored summary simpler or with more structure and stores it ("summary" only).
// Failures, blank summaries and answers that are not text leave it as it was.
[[nodiscard]] QCoro::Task<Result<QString>> editLectureSummary(
    backend::AppHandle app, firebase::DocumentRef lecture, QString summary, SummaryEdit edit);

} // namespace ivra::lectures
