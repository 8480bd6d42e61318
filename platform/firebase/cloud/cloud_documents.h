#pragma once

#include "firestore_client.h"
#include "held_states.h"
#include "held_states_file.h"
#include "local_writes.h"
#include "write_queue.h"

#include <firebase/firestore/document_backend.h>

#include <core/clock.h>
#include <core/subscription.h>

#include <QObject>
#include <QPointer>

#include <deque>
#include <map>
#include <memory>

namespace ivra::firebase {

class Auth;

// The document store on the cloud platform's document service, over its gRPC protocol: reads
// with BatchGetDocuments, queries with RunQuery, counts with RunAggregationQuery, writes with
// Commit one at a time in the order they were made, live documents and queries over one Listen
// call each. A write shows at once in every live snapshot (hasPendingWrites) and is taken back
// if the service refuses it. Writes wait in a queue kept in SQLite until the service
// acknowledges them, across restarts; while it cannot be reached a write is done once it is
// queued, and reads answer from the last state held (fromCache). Signing out ends the user's
// live streams.
class CloudDocuments final : public QObject, public DocumentBackend {
    Q_OBJECT
public:
    CloudDocuments(Firestore *owner, Auth *auth, const QString &projectId, std::optional<Result<QUrl>> emulator,
        const QString &queuePath);
    ~CloudDocuments() override;

    QCoro::Task<Result<DocumentSnapshot>> get(DocumentRef ref) override;
    QCoro::Task<Result<void>> write(DocumentRef ref, DocumentWrite write) override;
    QCoro::Task<Result<QuerySnapshot>> query(QueryTerms terms) override;
    QCoro::Task<Result<qint64>> count(QueryTerms terms) override;
    Stream<DocumentSnapshot> watchDocument(DocumentRef ref) override;
    Stream<QuerySnapshot> watchQuery(QueryTerms terms) override;
    QCoro::Task<Result<void>> waitForPendingWrites() override;
    void discardWritesOf(const QString &uid) override;
    QCoro::Task<Result<void>> forgetUser(QString uid) override;

    // A write the service has not answered within this long is done for its writer: it stays queued.
    static constexpr int kWriteAnswerMs = 3000;
    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kLastRetryMs = 30 * 1000;
    // What is held for reads while the service cannot be reached: documents, and query results
    // by their documents (each result counts one more).
    static constexpr size_t kHeldDocuments = 2000;
    static constexpr size_t kHeldQueryRows = 10000;
    // Smaller budgets, for tests of what is let go.
    void setHeldBudgets(size_t documents, size_t queryRows);

private:
    class LiveTarget;
    template <typename Snapshot> class EmittingTarget;
    class DocumentTarget;
    class QueryTarget;

    struct Pending {
        qint64 id = 0;
        QString uid;
        google::firestore::v1::Write write;
        // Told the outcome while the writer waits for it; gone once it was told.
        std::shared_ptr<StreamController<bool>> outcome;
        qint64 answerByMs = 0; // while its writer waits: when it stops waiting (elapsed time)
        // On a batch's first write: what fails if the batch already landed, and its last write.
        std::optional<google::firestore::v1::Precondition> guard;
        qint64 batchLast = 0;
        // The batch was sent and no answer came (or the app stopped meanwhile): it goes again
        // with its guard, and the guard failing means it is done.
        bool mayHaveLanded = false;
        // Its batch was refused: it goes alone, so the refusal finds the write it is for.
        bool alone = false;
    };
    // Writes to one document go together, up to the service's limit for one commit.
    static constexpr int kMaxBatch = 500;

    [[nodiscard]] static QCoro::Task<Result<QString>> idTokenOf(QPointer<Auth> auth);
    [[nodiscard]] QString currentUid() const;
    QCoro::Task<> sendQueued();
    // The ids of the next writes to send together, the first one's user's only.
    [[nodiscard]] std::vector<qint64> nextBatch(const QString &uid) const;
    [[nodiscard]] Pending *pendingWith(qint64 id);
    // Takes these writes (ids ascending) out of the pending writes.
    void forgetPending(const std::vector<qint64> &ids);
    // What fails if the batch lands twice: the document's update time as the service holds it
    // now, or that it does not exist. None when the batch can safely land twice, or the
    // document cannot be read; an error when the service cannot be reached.
    [[nodiscard]] QCoro::Task<Result<std::optional<google::firestore::v1::Precondition>>> readGuard(
        std::vector<qint64> batch);
    // The batch answered (done, or done already): it leaves the queue and the writers are told.
    void finishBatch(const std::vector<qint64> &batch, std::optional<qint64> commitMicros);
    void settle(Pending &pending, const std::optional<Error> &refusal);
    // Writers whose writes went unanswered for kWriteAnswerMs are done: the writes stay queued.
    void endLongWaits();
    // Tells those waiting for the writes so far whether they are answered; an unreachable
    // service ends every wait with its error.
    void tellWaiters(const std::optional<Error> &unreachable);
    void retrySendingLater();
    void localWritesChanged();
    // A live target heard from the service: queued writes need not wait for their retry.
    void serviceReached();
    void userChanged();
    [[nodiscard]] DocumentSnapshot snapshotOf(
        const DocumentRef &ref, std::optional<ValueMap> server, qint64 readMicros, bool fromCache) const;
    [[nodiscard]] QuerySnapshot snapshotOf(
        const QueryTerms &terms, std::vector<QueryRow> server, qint64 readMicros, bool fromCache) const;
    // The service's last state of a document or query: held for reads while it cannot be
    // reached, and kept in the file for the next start.
    void remember(const QString &path, std::optional<ValueMap> data);
    void rememberQuery(const std::string &key, const std::vector<QueryRow> &rows);
    // What the file kept for the user joins what is held; the targets the service has not
    // answered show it.
    QCoro::Task<> readHeldFile(QString uid);
    // Whether the store shows what it holds because the service cannot be reached.
    void setReachable(bool reachable);
    void forget(const std::shared_ptr<LiveTarget> &target);
    [[nodiscard]] std::string queryKey(const QueryTerms &terms) const;
    [[nodiscard]] Result<void> checkQuery(const QueryTerms &terms) const;

    Firestore *m_owner;
    QPointer<Auth> m_auth;
    std::shared_ptr<FirestoreClient> m_client;
    WriteQueue m_queue;
    HeldStatesFile m_heldFile; // beside the queue
    std::deque<Pending> m_pending; // in the order the writes were made
    struct Waiter {
        QString uid;
        qint64 lastId = 0; // answered once no write of uid up to this one is pending
        std::shared_ptr<StreamController<bool>> done;
    };
    std::vector<Waiter> m_waiters;
    LocalWrites m_local;
    bool m_sending = false;
    int m_retryMs = kFirstRetryMs;
    Timer m_retry;
    int m_writersWaiting = 0; // writes whose writer waits for the answer
    Timer m_patience; // due when the first of them stops waiting
    // The last state the service sent of each document and query: read while it cannot be reached.
    HeldStates<QString, std::optional<ValueMap>> m_documents { kHeldDocuments };
    HeldStates<std::string, std::vector<QueryRow>> m_queries { kHeldQueryRows,
        [](const std::vector<QueryRow> &rows) { return rows.size() + 1; } };
    qint64 m_lastReadMicros = 0; // the newest read time the service gave
    std::vector<std::weak_ptr<LiveTarget>> m_targets;
    QString m_uid;
    Subscription m_authState;
};

} // namespace ivra::firebase
