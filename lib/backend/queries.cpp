/*
 * Runs the app's collection queries as live lists, single reads or counts, and makes sure that a
 * user has a record. The query functions pick a record type and its collection; shared helpers
 * build the query, run it and turn the documents into records. A failed live query is logged and
 * not passed on, while single reads and counts return the error. Creating a user stands apart: it
 * looks for the user's document and writes one when there is none or the account is new.
 */
#include "queries.h"

#include <firebase/auth.h>
#include <firebase/firestore/collection_ref.h>
#include <firebase/firestore/live_stream.h>

#include <backend/backend_log.h>
#include <core/clock.h>

namespace ivra::backend {

namespace {

// Without a builder the whole collection is queried. The limit is put on top of what the builder
// made: 20 asks for at most 20 documents, while 0 or a negative number adds no limit.
firebase::Query buildQuery(const firebase::CollectionRef &collection, const QueryBuilder &queryBuilder, qint64 limit)
{
    firebase::Query query = queryBuilder ? queryBuilder(collection) : firebase::Query(collection);
    return limit > 0 ? query.limit(limit) : query;
}

void logQueryError(const QString &collection, const Error &error)
{
    log(lcBackend(), QStringLiteral("Error querying ") + collection + QStringLiteral(": ") + error.toString());
}

// One record per document in the query's order; a document that cannot be read is logged and
// left out rather than failing the whole list.
template <typename R> std::vector<R> recordsOf(const firebase::QuerySnapshot &snapshot)
{
    // The size reserved is an upper bound. The query's limit counts documents before they are
    // read, so with a limit of 10 and one unreadable document the list has 9 records; a short list
    // does not prove that there are no more.
    std::vector<R> records;
    records.reserve(snapshot.docs.size());
    for (const firebase::DocumentSnapshot &document : snapshot.docs) {
        Result<R> record = R::fromSnapshot(document);
        if (record)
            records.push_back(std::move(record).value());
        else
            log(lcBackend(),
                QStringLiteral("Error serializing doc ") + document.reference.path() + QStringLiteral(":\n")
                    + record.error().toString());
    }
    return records;
}

template <typename R>
Stream<std::vector<R>> queryCollection(
    const firebase::CollectionRef &collection, const QueryBuilder &queryBuilder, qint64 limit)
{
    // The query is built before the stream is made, so the builder, taken by reference, is not
    // needed after this call. The stream can outlive the call, which is why its callbacks copy the
    // query and the name.
    const firebase::Query query = buildQuery(collection, queryBuilder, limit);
    const QString name = collection.path();
    return firebase::makeLiveStream<std::vector<R>>(
        [query, name](std::weak_ptr<StreamController<std::vector<R>>> weak) {
            // Errors are logged and dropped so a screen's list keeps its last result.
            return query.snapshots().listen(
                [weak](const firebase::QuerySnapshot &snapshot) {
                    if (auto controller = weak.lock())
                        controller->add(recordsOf<R>(snapshot));
                },
                [name](const Error &error) { logQueryError(name, error); });
        });
}

template <typename R>
QCoro::Task<Result<std::vector<R>>> queryCollectionOnce(
    firebase::CollectionRef collection, QueryBuilder queryBuilder, qint64 limit)
{
    // The temporary query lives until the whole co_await expression is done, so it outlasts the
    // wait.
    const Result<firebase::QuerySnapshot> snapshot = co_await buildQuery(collection, queryBuilder, limit).get();
    // The error is not logged here; reporting it is left to the caller.
    if (!snapshot)
        co_return snapshot.error();
    co_return recordsOf<R>(*snapshot);
}

// The collection is used again after the wait, and the callers pass a temporary, so it must be a
// parameter by value: a reference would dangle.
QCoro::Task<Result<qint64>> queryCollectionCount(firebase::CollectionRef collection, QueryBuilder queryBuilder)
{
    // No limit is set, so all matches are counted. Documents that cannot be read as records count
    // too, so the number can be higher than the length of the matching list.
    Result<qint64> count = co_await buildQuery(collection, queryBuilder, -1).count();
    if (!count)
        logQueryError(collection.path(), count.error());
    co_return count;
}

// Empty texts are the platform's "none".
std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

Stream<std::vector<RecordingRecord>> queryRecordingRecord(
    firebase::Firestore &store, QueryBuilder queryBuilder, qint64 limit)
{
    return queryCollection<RecordingRecord>(RecordingRecord::collection(store), queryBuilder, limit);
}

Stream<std::vector<FlashcardsRecord>> queryFlashcardsRecord(
    firebase::Firestore &store, QueryBuilder queryBuilder, qint64 limit)
{
    return queryCollection<FlashcardsRecord>(FlashcardsRecord::collection(store), queryBuilder, limit);
}

Stream<std::vector<QuizzesRecord>> queryQuizzesRecord(
    firebase::Firestore &store, QueryBuilder queryBuilder, qint64 limit)
{
    return queryCollection<QuizzesRecord>(QuizzesRecord::collection(store), queryBuilder, limit);
}

Stream<std::vector<IvraProblemsRecord>> queryIvraProblemsRecord(
    firebase::Firestore &store, QueryBuilder queryBuilder, qint64 limit)
{
    return queryCollection<IvraProblemsRecord>(IvraProblemsRecord::collection(store), queryBuilder, limit);
}

QCoro::Task<Result<std::vector<FlashcardsRecord>>> queryFlashcardsRecordOnce(
    firebase::Firestore &store, QueryBuilder queryBuilder, qint64 limit)
{
    // This is a plain function that hands on the inner task, so the store reference is needed only
    // to make the collection.
    return queryCollectionOnce<FlashcardsRecord>(FlashcardsRecord::collection(store), std::move(queryBuilder), limit);
}

QCoro::Task<Result<qint64>> queryFlashcardsRecordCount(firebase::Firestore &store, QueryBuilder queryBuilder)
{
    return queryCollectionCount(FlashcardsRecord::collection(store), std::move(queryBuilder));
}

QCoro::Task<Result<qint64>> queryQuizzesRecordCount(firebase::Firestore &store, QueryBuilder queryBuilder)
{
    return queryCollectionCount(QuizzesRecord::collection(store), std::move(queryBuilder));
}

// Returns the user's record, creating it if needed. With createdNow the look for an existing
// document is skipped and the new data is set straight away, so pass true only for an account that
// has just been made. The clock is read only when a record is created and must not be null then.
QCoro::Task<Result<UsersRecord>> maybeCreateUser(
    AppHandle app, const Clock *clock, firebase::User user, bool createdNow)
{
    if (!app)
        co_return appClosed();
    const firebase::DocumentRef userDoc = UsersRecord::collection(app->firestore()).doc(user.uid);
    if (!createdNow) {
        const Result<firebase::DocumentSnapshot> existing = co_await userDoc.get();
        if (!existing)
            co_return existing.error();
        // An existing record is returned as stored, even when the user's email or name now differs
        // from it.
        if (existing->exists)
            co_return co_await UsersRecord::getDocumentOnce(userDoc);
    }

    // The platform user carries no photo, phone number or linked providers, so those stay out.
    const firebase::OptionalUser account = app ? app->auth().currentUser() : std::nullopt;
    // The given user's own values come first, and the signed-in account only fills gaps. If both
    // are empty, the value stays absent rather than becoming an empty text.
    std::optional<QString> email = nonEmpty(user.email);
    if (!email && account)
        email = nonEmpty(account->email);
    std::optional<QString> displayName = nonEmpty(user.displayName);
    if (!displayName && account)
        displayName = nonEmpty(account->displayName);
    // Designated initialisers must follow the order in which the fields are declared, so a new one
    // has to go in its proper place.
    const ValueMap data = createUsersRecordData({
        .email = email,
        .displayName = displayName,
        .uid = user.uid,
        .createdTime = Timestamp { clock->nowMicros() },
    });
    const Result<void> written = co_await userDoc.set(data);
    if (!written)
        co_return written.error();
    // The record is built from the data just written, which saves reading the document back.
    co_return UsersRecord::getDocumentFromData(data, userDoc);
}

} // namespace ivra::backend
