#pragma once

#include <backend/app_handle.h>
#include <backend/records/ivra_problems_record.h>

#include <firebase/firestore/document_ref.h>

#include <core/error.h>

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::backend {
class Session;
}

namespace ivra::solve {

// The start of one solve as written to "ivraProblems".
struct SolveStart {
    firebase::DocumentRef reference; // the start document: "timeReq1" and its owner's "uid"
    qint64 startSeconds = 0; // read right after that write, so the write's own time is left out
    std::optional<backend::IvraProblemsRecord> record; // the start record a solving screen holds
};

// Now in whole seconds since the epoch, rounded to the nearest second.
[[nodiscard]] qint64 epochSecondsNow();

// Writes the start document (owned by session's signed-in student) in app's store and holds the
// start time.
[[nodiscard]] QCoro::Task<Result<SolveStart>> recordSolveStart(backend::AppHandle app, const backend::Session *session);

// Stores a solved problem in app's store: its answer document, then session's signed-in user's
// count and elapsed time. Fails with IvraErrors::kAuth before writing anything when nobody is
// signed in.
[[nodiscard]] QCoro::Task<Result<void>> recordSolveAnswer(
    backend::AppHandle app, const backend::Session *session, SolveStart start, QString answer);

} // namespace ivra::solve
