#pragma once

#include <backend/app_handle.h>
#include <backend/records/flashcards_record.h>
#include <backend/records/ivra_problems_record.h>
#include <backend/records/quizzes_record.h>
#include <backend/records/recording_record.h>
#include <backend/records/users_record.h>

#include <firebase/firestore/query.h>
#include <firebase/user.h>

#include <core/error.h>
#include <core/stream.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace ivra {
class Clock;
}

namespace ivra::backend {

// Narrows or orders a collection's query; an empty builder leaves the whole collection.
using QueryBuilder = std::function<firebase::Query(firebase::Query)>;

// Queries read the collection in store.
// Live lists of records, one per change of the query's result. A limit of 0 or less means none.
// Query errors are logged and dropped (the stream goes on); documents that cannot be read as
// records are logged and left out.
[[nodiscard]] Stream<std::vector<RecordingRecord>> queryRecordingRecord(
    firebase::Firestore &store, QueryBuilder queryBuilder = {}, qint64 limit = -1);
[[nodiscard]] Stream<std::vector<FlashcardsRecord>> queryFlashcardsRecord(
    firebase::Firestore &store, QueryBuilder queryBuilder = {}, qint64 limit = -1);
[[nodiscard]] Stream<std::vector<QuizzesRecord>> queryQuizzesRecord(
    firebase::Firestore &store, QueryBuilder queryBuilder = {}, qint64 limit = -1);
[[nodiscard]] Stream<std::vector<IvraProblemsRecord>> queryIvraProblemsRecord(
    firebase::Firestore &store, QueryBuilder queryBuilder = {}, qint64 limit = -1);

// One read; a failed read fails the result.
[[nodiscard]] QCoro::Task<Result<std::vector<FlashcardsRecord>>> queryFlashcardsRecordOnce(
    firebase::Firestore &store, QueryBuilder queryBuilder = {}, qint64 limit = -1);

// Aggregate counts; a failed read is logged and fails the result.
[[nodiscard]] QCoro::Task<Result<qint64>> queryFlashcardsRecordCount(
    firebase::Firestore &store, QueryBuilder queryBuilder = {});
[[nodiscard]] QCoro::Task<Result<qint64>> queryQuizzesRecordCount(
    firebase::Firestore &store, QueryBuilder queryBuilder = {});

// The user's document in "users" (id = uid), created at the first sign-in, or at a later one
// when the first could not write it. An account created just now has none to read: it is written
// at once, so a service that cannot be reached keeps it queued instead of failing the sign-up.
// Store errors reach the caller. The account's own e-mail and name fill in what user lacks; its
// creation time is read on clock.
[[nodiscard]] QCoro::Task<Result<UsersRecord>> maybeCreateUser(
    AppHandle app, const Clock *clock, firebase::User user, bool createdNow = false);

} // namespace ivra::backend
