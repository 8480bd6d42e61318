#pragma once

#include <backend/app_handle.h>
#include <backend/records/ivra_problems_record.h>

#include <firebase/firestore/document_ref.h>

#include <core/error.h>

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra {
class Clock;
}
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

// clock's now in whole seconds since the epoch, rounded to the nearest second.
[[nodiscard]] qint64 epochSeconds(const Clock &clock);

// Writes the start document (owned by session's signed-in student) in app's store and holds the
// start time, on clock.
[[nodiscard]] QCoro::Task<Result<SolveStart>> recordSolveStart(
    backend::AppHandle app, const backend::Session *session, const Clock *clock);

// Stores a solved problem in app's store: its answer document, then session's signed-in user's
// count and elapsed time (up to clock's now). Fails with IvraErrors::kAuth before writing
// anything when nobody is signed in.
[[nodiscard]] QCoro::Task<Result<void>> recordSolveAnswer(
    backend::AppHandle app, const backend::Session *session, const Clock *clock, SolveStart start, QString answer);

} // namespace ivra::solve
