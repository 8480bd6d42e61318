#include "solve_ledger.h"

#include <backend/auth/session.h>
#include <base/answer_parsers.h>
#include <ui_kit/progress/errors.h>

#include <core/clock.h>

#include <cmath>

namespace ivra::solve {

namespace {

qint64 elapsedSince(qint64 startSeconds, const Clock &clock)
{
    return base::timeReq(startSeconds, epochSeconds(clock)).value_or(0);
}

} // namespace

qint64 epochSeconds(const Clock &clock)
{
    return std::llround(double(clock.nowMicros()) / 1e6);
}

QCoro::Task<Result<SolveStart>> recordSolveStart(
    backend::AppHandle app, const backend::Session *session, const Clock *clock)
{
    if (!app)
        co_return backend::appClosed();
    SolveStart start;
    start.reference = backend::IvraProblemsRecord::collection(app->firestore()).doc();
    // Owned, so the student's account deletion finds it with their solved problems.
    const std::optional<firebase::DocumentRef> user = session->reference();
    const ValueMap data = backend::createIvraProblemsRecordData(
        { .uid = user ? std::optional(user->id()) : std::nullopt, .timeReq1 = epochSeconds(*clock) });
    const Result<void> written = co_await start.reference.set(data);
    if (!written)
        co_return written.error();
    start.startSeconds = epochSeconds(*clock);
    const ValueMap held = backend::createIvraProblemsRecordData({ .timeReq1 = start.startSeconds });
    Result<backend::IvraProblemsRecord> record
        = backend::IvraProblemsRecord::getDocumentFromData(held, start.reference);
    if (record)
        start.record = std::move(record).value();
    co_return start;
}

QCoro::Task<Result<void>> recordSolveAnswer(
    backend::AppHandle app, const backend::Session *session, const Clock *clock, SolveStart start, QString answer)
{
    const std::optional<firebase::DocumentRef> user = session->reference();
    if (!user)
        co_return Error { kit::IvraErrors::kAuth, QStringLiteral("Nobody is signed in."), {} };

    const qint64 end = epochSeconds(*clock);
    ValueMap data = backend::createIvraProblemsRecordData({
        .detailedSolution = answer,
        .uid = user->id(),
        .timeReq1 = start.startSeconds,
        .timeReq2 = end,
        .timeReq = base::timeReq(start.startSeconds, end),
    });
    data.insert(QStringLiteral("timeCreated"), FieldValue::serverTimestamp());
    if (!app)
        co_return backend::appClosed();
    const firebase::DocumentRef answerDocument = backend::IvraProblemsRecord::collection(app->firestore()).doc();
    const Result<void> stored = co_await answerDocument.set(data);
    if (!stored)
        co_return stored.error();

    const ValueMap counted {
        { QStringLiteral("numberOfProbelms"), FieldValue::increment(1) },
        { QStringLiteral("timeReq"), FieldValue::arrayUnion({ elapsedSince(start.startSeconds, *clock) }) },
    };
    co_return co_await user->update(counted);
}

} // namespace ivra::solve
