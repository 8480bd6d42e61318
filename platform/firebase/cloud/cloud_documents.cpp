#include "cloud_documents.h"

#include "document_values.h"
#include "listen_stream.h"

#include <firebase/auth.h>
#include <firebase/firebase_log.h>
#include <firebase/firestore/firestore.h>
#include <firebase/firestore/live_stream.h>
#include <firebase/firestore/query_plan.h>
#include <firebase/firestore/resource_path.h>
#include <firebase/firestore/same_state.h>
#include <firebase/service_bounds.h>

#include <core/resume_later.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <limits>
#include <set>

namespace ivra::firebase {

namespace v1 = google::firestore::v1;

namespace {

constexpr qint64 kLatest = std::numeric_limits<qint64>::max();

qint64 microsOf(const google::protobuf::Timestamp &time)
{
    return boundedMicros(time.seconds(), time.nanos());
}

Error storeClosed()
{
    return Error { codes::kUnavailable, QStringLiteral("The document store was closed"), {} };
}

Error signedOut()
{
    return Error { QStringLiteral("cancelled"), QStringLiteral("The user signed out"), {} };
}

const std::string &documentOf(const v1::Write &write)
{
    return write.has_update() ? write.update().name() : write.delete_();
}

// The states shown at the last start live beside the write queue.
QString heldStatesFileBeside(const QString &queuePath)
{
    return QFileInfo(queuePath).dir().filePath(QStringLiteral("cloud_cache.sqlite"));
}

bool sameRows(const std::vector<QueryRow> &a, const std::vector<QueryRow> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const QueryRow &x, const QueryRow &y) { return x.path == y.path && x.data == y.data; });
}

// Whether landing twice would change the outcome: a transform applies again, a create is refused.
bool landsDifferentlyTwice(const v1::Write &write)
{
    return write.update_transforms_size() > 0
        || (write.has_current_document() && write.current_document().has_exists()
            && !write.current_document().exists());
}

// The first write of a batch sent again carries the guard, unless its own precondition already
// decides (a create; an update of a document that was missing).
void guardFirstWrite(v1::Write &write, const v1::Precondition &guard)
{
    const bool ownExists = write.has_current_document() && write.current_document().has_exists();
    if (ownExists && !write.current_document().exists())
        return;
    if (guard.has_exists() && ownExists)
        return;
    *write.mutable_current_document() = guard;
}

} // namespace

// One live document or query: its own Listen call, the last state the service sent, and what
// was last emitted, so a state is never emitted twice in a row.
class CloudDocuments::LiveTarget : public std::enable_shared_from_this<LiveTarget> {
public:
    LiveTarget(CloudDocuments *backend, QString uid)
        : m_backend(backend)
        , m_uid(std::move(uid))
    {
        // A stalled service says nothing, not even that it broke: after a writer's patience the
        // target shows what is held (the app's own writes among it), as when it cannot be reached.
        m_firstAnswer.setSingleShot(true);
        QObject::connect(&m_firstAnswer, &Timer::timeout, &m_firstAnswer, [this] {
            if (!m_hasState)
                broken();
        });
    }
    virtual ~LiveTarget() = default;

    [[nodiscard]] const QString &uid() const { return m_uid; }
    [[nodiscard]] bool hasState() const { return m_hasState; }
    [[nodiscard]] qint64 readMicros() const { return m_readMicros; }

    void start(v1::Target target)
    {
        std::weak_ptr<LiveTarget> weak = weak_from_this();
        m_listen = std::make_unique<ListenStream>(
            m_backend->m_client, std::move(target), [auth = m_backend->m_auth] { return idTokenOf(auth); });
        m_listen->onSnapshot = [weak](const ListenStream::Documents &documents, qint64 readMicros) {
            if (auto target = weak.lock())
                target->received(documents, readMicros);
        };
        m_listen->onBroken = [weak] {
            if (auto target = weak.lock())
                target->broken();
        };
        m_listen->onFailed = [weak](const Error &error) {
            if (auto target = weak.lock())
                target->fail(error);
        };
        m_listen->start();
        if (!m_hasState)
            m_firstAnswer.start(kWriteAnswerMs);
    }

    void stop()
    {
        m_firstAnswer.stop();
        m_listen.reset();
    }
    // The stream closed: what only it needed is let go.
    virtual void release() { }

    // What the file kept arrived: a target the service has not answered yet shows it.
    void heldArrived()
    {
        if (m_heard || !m_fromCache)
            return;
        m_hasState = false;
        broken();
    }

    // Ends the stream with the error: the target was refused, or its user signed out.
    virtual void fail(const Error &error) = 0;
    // Local writes changed: the state is shown again with them.
    virtual void render() = 0;

protected:
    virtual void received(const ListenStream::Documents &documents, qint64 readMicros) = 0;

    // What the store holds for the target (a read, an earlier stream, the writes made since), when
    // it has nothing of its own: false when that is nothing either.
    virtual bool adoptHeld() = 0;

    void broken()
    {
        m_fromCache = true;
        if (m_backend)
            m_backend->setReachable(false);
        // Offline from the start: shown from what is held, so the app's own writes show at once.
        if (!m_hasState && m_backend && adoptHeld()) {
            m_hasState = true;
            // As new as the newest state read; writes acknowledged after it still show over it.
            m_readMicros = m_backend->m_lastReadMicros;
        }
        render();
    }

    void tookState(qint64 readMicros)
    {
        m_backend->m_lastReadMicros = std::max(m_backend->m_lastReadMicros, readMicros);
        m_hasState = true;
        m_heard = true;
        m_fromCache = false;
        m_readMicros = readMicros;
    }

    QPointer<CloudDocuments> m_backend;
    QString m_uid;
    bool m_hasState = false;
    bool m_heard = false; // the service sent a state
    bool m_fromCache = false;
    qint64 m_readMicros = 0;

private:
    std::unique_ptr<ListenStream> m_listen;
    Timer m_firstAnswer;
};

// What both kinds of target share: where they emit, what they emitted last, and how they end.
template <typename Snapshot> class CloudDocuments::EmittingTarget : public LiveTarget {
public:
    EmittingTarget(CloudDocuments *backend, std::weak_ptr<StreamController<Snapshot>> out)
        : LiveTarget(backend, backend->currentUid())
        , m_out(std::move(out))
    {
    }

    void fail(const Error &error) override
    {
        stop();
        if (auto out = m_out.lock())
            out->addError(error);
    }

    void render() override
    {
        if (!m_backend || !m_hasState)
            return;
        Snapshot snapshot = current();
        auto out = m_out.lock();
        if (!out || (m_last && sameState(*m_last, snapshot)))
            return;
        m_last = snapshot;
        out->add(snapshot);
    }

protected:
    // The state to show now: what the server sent last with the local writes over it.
    [[nodiscard]] virtual Snapshot current() const = 0;

private:
    std::weak_ptr<StreamController<Snapshot>> m_out;
    std::optional<Snapshot> m_last;
};

class CloudDocuments::DocumentTarget final : public EmittingTarget<DocumentSnapshot> {
public:
    DocumentTarget(CloudDocuments *backend, DocumentRef ref, std::weak_ptr<StreamController<DocumentSnapshot>> out)
        : EmittingTarget(backend, std::move(out))
        , m_ref(std::move(ref))
    {
    }

private:
    [[nodiscard]] DocumentSnapshot current() const override
    {
        return m_backend->snapshotOf(m_ref, m_server, m_readMicros, m_fromCache);
    }

    bool adoptHeld() override
    {
        if (const auto *held = m_backend->m_documents.take(m_ref.path()))
            m_server = *held;
        else if (!m_backend->m_local.touches(m_ref.path()))
            return false;
        return true;
    }

    void received(const ListenStream::Documents &documents, qint64 readMicros) override
    {
        if (!m_backend)
            return;
        const QString &root = m_backend->m_client->names().documentsRoot();
        m_server = documents.empty() ? std::nullopt
                                     : std::optional(fromProtoFields(documents.begin()->second.fields(), root));
        tookState(readMicros);
        m_backend->remember(m_ref.path(), m_server);
        m_backend->localWritesChanged(); // also forgets what every target now holds
        m_backend->serviceReached();
    }

    DocumentRef m_ref;
    std::optional<ValueMap> m_server;
};

class CloudDocuments::QueryTarget final : public EmittingTarget<QuerySnapshot> {
public:
    QueryTarget(CloudDocuments *backend, QueryTerms terms, std::weak_ptr<StreamController<QuerySnapshot>> out)
        : EmittingTarget(backend, std::move(out))
        , m_terms(std::move(terms))
    {
    }

private:
    [[nodiscard]] QuerySnapshot current() const override
    {
        return m_backend->snapshotOf(m_terms, m_server, m_readMicros, m_fromCache);
    }

    // A closed live query's result goes (its documents stay held): a result is the largest thing
    // held, and one the app stopped following is the least likely to be read again.
    void release() override
    {
        if (m_backend && m_hasState)
            m_backend->m_queries.erase(m_backend->queryKey(m_terms));
    }

    bool adoptHeld() override
    {
        if (const auto *held = m_backend->m_queries.take(m_backend->queryKey(m_terms)))
            m_server = *held;
        else if (m_backend->m_local.pathsIn(m_terms.collection, kLatest).empty())
            return false;
        return true;
    }

    void received(const ListenStream::Documents &documents, qint64 readMicros) override
    {
        if (!m_backend)
            return;
        const DatabaseName &names = m_backend->m_client->names();
        m_server.clear();
        m_server.reserve(documents.size());
        for (const auto &[name, document] : documents) {
            QueryRow row { names.pathOf(name), fromProtoFields(document.fields(), names.documentsRoot()), false };
            m_backend->remember(row.path, row.data);
            m_server.push_back(std::move(row));
        }
        tookState(readMicros);
        m_backend->rememberQuery(m_backend->queryKey(m_terms), m_server);
        m_backend->localWritesChanged();
        m_backend->serviceReached();
    }

    QueryTerms m_terms;
    std::vector<QueryRow> m_server;
};

CloudDocuments::CloudDocuments(Firestore *owner, Auth *auth, const QString &projectId,
    std::optional<Result<QUrl>> emulator, const QString &queuePath)
    : m_owner(owner)
    , m_auth(auth)
    , m_client(std::make_shared<FirestoreClient>(projectId, std::move(emulator)))
    , m_queue(queuePath)
    , m_heldFile(heldStatesFileBeside(queuePath), m_client->names().documentsRoot(), kHeldDocuments, kHeldQueryRows)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &Timer::timeout, this, [this] { sendQueued(); });
    m_patience.setSingleShot(true);
    connect(&m_patience, &Timer::timeout, this, &CloudDocuments::endLongWaits);
    // Writes queued before a restart go first, and show as pending until answered, as they did.
    if (Result<std::vector<WriteQueue::Entry>> queued = m_queue.all()) {
        for (const WriteQueue::Entry &entry : *queued) {
            v1::Write write;
            if (!write.ParseFromArray(entry.write.constData(), int(entry.write.size())))
                continue;
            Pending pending { entry.id, entry.uid, entry.write, documentOf(write), landsDifferentlyTwice(write) };
            // Its batch was on its way when the app stopped: it may have landed.
            if (v1::Precondition guard;
                entry.guard && guard.ParseFromArray(entry.guard->constData(), int(entry.guard->size()))) {
                pending.guard = std::move(guard);
                pending.batchLast = entry.batchLast;
                pending.mayHaveLanded = true;
            }
            if (std::optional<LocalWrite> local = fromProtoWrite(m_client->names(), write))
                m_local.add(entry.id, entry.uid, std::move(local->path), std::move(local->write),
                    Timestamp { entry.madeAtMicros > 0 ? entry.madeAtMicros : clock().nowMicros() });
            m_pending.push_back(std::move(pending));
        }
    }
    m_uid = currentUid();
    m_local.showFor(m_uid);
    readHeldFile(m_uid);
    if (m_auth)
        m_authState = m_auth->authStateChanges().listen([this](const OptionalUser &) { userChanged(); });
    QMetaObject::invokeMethod(
        this, [this] { sendQueued(); }, Qt::QueuedConnection);
}

CloudDocuments::~CloudDocuments()
{
    for (const auto &weak : m_targets)
        if (auto target = weak.lock())
            target->stop();
    for (Pending &pending : m_pending)
        if (pending.outcome)
            pending.outcome->addError(storeClosed());
    tellWaiters(storeClosed());
}

QCoro::Task<Result<QString>> CloudDocuments::idTokenOf(QPointer<Auth> auth)
{
    if (!auth || !auth->currentUser())
        co_return QString();
    co_return co_await auth->getIdToken(false);
}

QString CloudDocuments::currentUid() const
{
    return m_auth && m_auth->currentUser() ? m_auth->currentUser()->uid : QString();
}

void CloudDocuments::remember(const QString &path, std::optional<ValueMap> data)
{
    // A state the file has already (most live snapshots change one document of many) is not
    // written again.
    if (const auto *held = m_documents.peek(path); !held || *held != data)
        m_heldFile.keepDocument(m_uid, path, data);
    m_documents.put(path, std::move(data));
}

void CloudDocuments::rememberQuery(const std::string &key, const std::vector<QueryRow> &rows)
{
    if (const auto *held = m_queries.peek(key); !held || !sameRows(*held, rows))
        m_heldFile.keepQuery(m_uid, key, rows);
    m_queries.put(key, rows);
}

QCoro::Task<> CloudDocuments::readHeldFile(QString uid)
{
    QPointer<CloudDocuments> self(this);
    // Named, not a temporary inside co_await: GCC 12 destroys such temporaries twice.
    QFuture<Result<HeldStatesFile::Contents>> reading = m_heldFile.read(uid);
    Result<HeldStatesFile::Contents> contents = co_await reading;
    if (!self || uid != m_uid)
        co_return;
    if (!contents) {
        log(lcFirebase(),
            QStringLiteral("The states kept for offline use could not be read: ") + contents.error().message);
        co_return;
    }
    // Oldest first, so the newest is the most recently used; what the service sent meanwhile stays.
    for (auto &[path, data] : contents->documents)
        if (!m_documents.peek(path))
            m_documents.put(path, std::move(data));
    for (auto &[key, rows] : contents->queries)
        if (!m_queries.peek(key))
            m_queries.put(key, std::move(rows));
    const auto targets = m_targets;
    for (const auto &weak : targets)
        if (auto target = weak.lock())
            target->heldArrived();
}

QCoro::Task<Result<void>> CloudDocuments::forgetUser(QString uid)
{
    // What is held in memory is not the user's alone; a cache, it is all let go.
    m_documents.clear();
    m_queries.clear();
    // The queue keeps the bytes of answered and dropped writes in its free pages and log.
    discardWritesOf(uid);
    const Result<void> compacted = m_queue.compact();
    QFuture<Result<void>> forgetting = m_heldFile.forget(uid);
    const Result<void> forgotten = co_await forgetting;
    if (!compacted)
        co_return compacted;
    co_return forgotten;
}

void CloudDocuments::setReachable(bool reachable)
{
    m_owner->setOffline(!reachable);
}

void CloudDocuments::setHeldBudgets(size_t documents, size_t queryRows)
{
    m_documents.setBudget(documents);
    m_queries.setBudget(queryRows);
}

void CloudDocuments::forget(const std::shared_ptr<LiveTarget> &target)
{
    target->stop();
    std::erase_if(
        m_targets, [&](const std::weak_ptr<LiveTarget> &weak) { return weak.expired() || weak.lock() == target; });
}

std::string CloudDocuments::queryKey(const QueryTerms &terms) const
{
    const ProtoQuery wire = toProtoQuery(m_client->names(), terms);
    return wire.parent + '\n' + wire.query.SerializeAsString();
}

Result<void> CloudDocuments::checkQuery(const QueryTerms &terms) const
{
    if (terms.error)
        return *terms.error;
    // The same refusals as the embedded store (field paths, sentinels, limits, cursors).
    if (Result<QueryPlan> plan = planQuery(terms); !plan)
        return plan.error();
    if (m_client->refusal())
        return *m_client->refusal();
    return {};
}

DocumentSnapshot CloudDocuments::snapshotOf(
    const DocumentRef &ref, std::optional<ValueMap> server, qint64 readMicros, bool fromCache) const
{
    LocalWrites::Document view = m_local.document(ref.path(), std::move(server), readMicros);
    return DocumentSnapshot { ref, view.data.has_value(), std::move(view.data).value_or(ValueMap()),
        { view.pending, fromCache } };
}

QuerySnapshot CloudDocuments::snapshotOf(
    const QueryTerms &terms, std::vector<QueryRow> server, qint64 readMicros, bool fromCache) const
{
    std::vector<QueryRow> rows;
    std::set<QString> seen;
    auto add = [&](const QString &path, LocalWrites::Document view) {
        if (view.data && matchesQuery(terms, *view.data))
            rows.push_back({ path, std::move(*view.data), view.pending });
    };
    for (QueryRow &row : server) {
        seen.insert(row.path);
        add(row.path, m_local.document(row.path, std::move(row.data), readMicros));
    }
    // Documents the result did not hold that local writes it cannot hold yet may bring into it.
    // One it read after all of them is gone from the service: no held state brings it back.
    for (const QString &path : m_local.pathsIn(terms.collection, readMicros)) {
        if (seen.contains(path))
            continue;
        const auto *held = m_documents.peek(path);
        add(path, m_local.document(path, held ? *held : std::nullopt, readMicros));
    }
    orderAndLimit(terms, rows);
    QuerySnapshot snapshot;
    snapshot.metadata.fromCache = fromCache;
    snapshot.docs.reserve(rows.size());
    for (QueryRow &row : rows) {
        snapshot.metadata.hasPendingWrites = snapshot.metadata.hasPendingWrites || row.pending;
        snapshot.docs.push_back(
            { DocumentRef(m_owner, row.path), true, std::move(row.data), { row.pending, fromCache } });
    }
    return snapshot;
}

QCoro::Task<Result<DocumentSnapshot>> CloudDocuments::get(DocumentRef ref)
{
    if (m_client->refusal())
        co_return *m_client->refusal();
    QPointer<CloudDocuments> self(this);
    v1::BatchGetDocumentsRequest request;
    request.add_documents(m_client->names().documentName(ref.path()));
    const Result<QString> token = co_await idTokenOf(m_auth);
    if (!self)
        co_return storeClosed();
    Error failure = token ? Error {} : token.error();
    if (token) {
        const FirestoreClient::GetOutcome outcome = co_await m_client->batchGet(std::move(request), *token);
        if (!self)
            co_return storeClosed();
        if (!outcome.status.ok() && !isTransient(outcome.status.error_code()))
            co_return errorFromStatus(outcome.status);
        failure = errorFromStatus(outcome.status);
        for (const v1::BatchGetDocumentsResponse &response : outcome.value) {
            std::optional<ValueMap> data;
            if (response.has_found())
                data = fromProtoFields(response.found().fields(), m_client->names().documentsRoot());
            else if (response.missing().empty())
                continue;
            remember(ref.path(), data);
            setReachable(true);
            m_lastReadMicros = std::max(m_lastReadMicros, microsOf(response.read_time()));
            co_return snapshotOf(ref, std::move(data), microsOf(response.read_time()), false);
        }
    }
    // The service cannot be reached: the last state held, with the writes made since.
    setReachable(false);
    const auto *held = m_documents.take(ref.path());
    if (!held && !m_local.touches(ref.path()))
        co_return failure;
    co_return snapshotOf(ref, held ? *held : std::nullopt, kLatest, true);
}

QCoro::Task<Result<QuerySnapshot>> CloudDocuments::query(QueryTerms terms)
{
    if (Result<void> valid = checkQuery(terms); !valid)
        co_return valid.error();
    QPointer<CloudDocuments> self(this);
    ProtoQuery wire = toProtoQuery(m_client->names(), terms);
    const std::string key = queryKey(terms);
    const Result<QString> token = co_await idTokenOf(m_auth);
    if (!self)
        co_return storeClosed();
    Error failure = token ? Error {} : token.error();
    if (token) {
        v1::RunQueryRequest request;
        request.set_parent(wire.parent);
        *request.mutable_structured_query() = std::move(wire.query);
        const FirestoreClient::QueryOutcome outcome = co_await m_client->runQuery(std::move(request), *token);
        if (!self)
            co_return storeClosed();
        if (outcome.status.ok()) {
            const DatabaseName &names = m_client->names();
            std::vector<QueryRow> rows;
            rows.reserve(outcome.value.size());
            qint64 readMicros = 0;
            for (const v1::RunQueryResponse &response : outcome.value) {
                readMicros = std::max(readMicros, microsOf(response.read_time()));
                if (!response.has_document())
                    continue;
                QueryRow row { names.pathOf(response.document().name()),
                    fromProtoFields(response.document().fields(), names.documentsRoot()), false };
                remember(row.path, row.data);
                rows.push_back(std::move(row));
            }
            rememberQuery(key, rows);
            setReachable(true);
            m_lastReadMicros = std::max(m_lastReadMicros, readMicros);
            co_return snapshotOf(terms, std::move(rows), readMicros, false);
        }
        if (!isTransient(outcome.status.error_code()))
            co_return errorFromStatus(outcome.status);
        failure = errorFromStatus(outcome.status);
    }
    setReachable(false);
    const auto *held = m_queries.take(key);
    if (!held)
        co_return failure;
    co_return snapshotOf(terms, *held, kLatest, true);
}

QCoro::Task<Result<qint64>> CloudDocuments::count(QueryTerms terms)
{
    if (Result<void> valid = checkQuery(terms); !valid)
        co_return valid.error();
    QPointer<CloudDocuments> self(this);
    ProtoQuery wire = toProtoQuery(m_client->names(), terms);
    const Result<QString> token = co_await idTokenOf(m_auth);
    if (!self)
        co_return storeClosed();
    if (!token)
        co_return token.error();
    v1::RunAggregationQueryRequest request;
    request.set_parent(wire.parent);
    auto *aggregation = request.mutable_structured_aggregation_query();
    *aggregation->mutable_structured_query() = std::move(wire.query);
    auto *counted = aggregation->add_aggregations();
    counted->set_alias("count");
    counted->mutable_count();
    const FirestoreClient::CountOutcome outcome = co_await m_client->runAggregation(std::move(request), *token);
    if (!outcome.status.ok())
        co_return errorFromStatus(outcome.status);
    for (const v1::RunAggregationQueryResponse &response : outcome.value) {
        const auto &fields = response.result().aggregate_fields();
        if (const auto it = fields.find("count"); it != fields.end())
            co_return qint64(it->second.integer_value());
    }
    co_return Error { codes::kInternal, QStringLiteral("The service sent no count"), {} };
}

QCoro::Task<Result<void>> CloudDocuments::write(DocumentRef ref, DocumentWrite write)
{
    if (m_client->refusal())
        co_return *m_client->refusal();
    Result<v1::Write> wire = toProtoWrite(m_client->names(), ref.path(), write);
    if (!wire)
        co_return wire.error();
    const QString uid = currentUid();
    const Timestamp madeAt { clock().nowMicros() };
    const QByteArray bytes = QByteArray::fromStdString(wire->SerializeAsString());
    const Result<qint64> id = m_queue.push(uid, bytes, madeAt.micros);
    if (!id) {
        Q_EMIT m_owner->writeFailed(id.error());
        co_return id.error();
    }
    // Out of reach (a retry waits): done once queued, as after a try, without trying again now.
    const bool unreachable = m_retry.isActive();
    auto outcome = unreachable ? nullptr : std::make_shared<StreamController<bool>>();
    // A service that does not answer soon (stalled, or slow to find it cannot be reached) leaves
    // the write queued and its writer goes on; a refusal that comes later is told through
    // writeFailed. The store keeps the time, so no wait outlives it or the answer.
    m_pending.push_back({ *id, uid, bytes, documentOf(*wire), landsDifferentlyTwice(*wire), outcome,
        clock().elapsedMs() + kWriteAnswerMs });
    if (outcome && m_writersWaiting++ == 0)
        m_patience.start(kWriteAnswerMs);
    m_local.add(*id, uid, ref.path(), std::move(write), madeAt);
    localWritesChanged();
    if (unreachable)
        co_return {};
    QCoro::Task<Result<bool>> told = nextEvent(outcome->stream());
    sendQueued();
    const Result<bool> result = co_await told;
    if (!result)
        co_return result.error();
    co_return {};
}

void CloudDocuments::settle(Pending &pending, const std::optional<Error> &refusal)
{
    const auto outcome = std::exchange(pending.outcome, nullptr);
    if (outcome && --m_writersWaiting == 0)
        m_patience.stop();
    if (outcome && refusal)
        outcome->addError(*refusal);
    else if (outcome)
        outcome->add(true);
    else if (refusal)
        Q_EMIT m_owner->writeFailed(*refusal); // its writer has moved on: tell the app
}

void CloudDocuments::endLongWaits()
{
    // Writers wait in the order they wrote, so the first one still waiting is the next due.
    const qint64 now = clock().elapsedMs();
    for (Pending &pending : m_pending) {
        if (!pending.outcome)
            continue;
        if (pending.answerByMs > now) {
            m_patience.start(int(pending.answerByMs - now));
            return;
        }
        settle(pending, std::nullopt);
    }
}

CloudDocuments::Pending *CloudDocuments::pendingWith(qint64 id)
{
    const auto found = std::lower_bound(
        m_pending.begin(), m_pending.end(), id, [](const Pending &p, qint64 wanted) { return p.id < wanted; });
    return found != m_pending.end() && found->id == id ? &*found : nullptr;
}

std::vector<CloudDocuments::Pending *> CloudDocuments::pendingOf(const std::vector<qint64> &ids)
{
    std::vector<Pending *> found;
    found.reserve(ids.size());
    auto at = std::lower_bound(
        m_pending.begin(), m_pending.end(), ids.front(), [](const Pending &p, qint64 wanted) { return p.id < wanted; });
    for (const qint64 id : ids) {
        while (at != m_pending.end() && at->id < id)
            ++at;
        found.push_back(at != m_pending.end() && at->id == id ? &*at : nullptr);
    }
    return found;
}

std::vector<qint64> CloudDocuments::nextBatch(const QString &uid) const
{
    std::vector<qint64> batch;
    batch.reserve(kMaxBatch);
    const Pending *first = nullptr;
    for (const Pending &pending : m_pending) {
        if (pending.uid != uid)
            continue;
        if (!first) {
            first = &pending;
            batch.push_back(pending.id);
            if (pending.alone)
                break;
            continue;
        }
        // A batch whose outcome is unknown goes again as it went; another gathers the writes
        // to the same document that follow the first.
        const bool fits = first->mayHaveLanded ? pending.id <= first->batchLast
                                               : !pending.alone && pending.document == first->document;
        if (!fits || int(batch.size()) == kMaxBatch)
            break;
        batch.push_back(pending.id);
    }
    return batch;
}

QCoro::Task<Result<std::optional<v1::Precondition>>> CloudDocuments::readGuard(std::vector<qint64> batch)
{
    const std::vector<Pending *> pending = pendingOf(batch);
    const bool needed
        = std::any_of(pending.begin(), pending.end(), [](const Pending *p) { return p->landsDifferentlyTwice; });
    if (!needed)
        co_return std::optional<v1::Precondition>();
    QPointer<CloudDocuments> self(this);
    v1::BatchGetDocumentsRequest request;
    request.add_documents(pending.front()->document);
    const Result<QString> token = co_await idTokenOf(m_auth);
    if (!self)
        co_return storeClosed();
    if (!token)
        co_return token.error();
    const FirestoreClient::GetOutcome outcome = co_await m_client->batchGet(std::move(request), *token);
    if (!self)
        co_return storeClosed();
    if (!outcome.status.ok() && isTransient(outcome.status.error_code()))
        co_return errorFromStatus(outcome.status);
    for (const v1::BatchGetDocumentsResponse &response : outcome.value) {
        v1::Precondition guard;
        if (response.has_found())
            *guard.mutable_update_time() = response.found().update_time();
        else if (!response.missing().empty())
            guard.set_exists(false);
        else
            continue;
        co_return std::optional(std::move(guard));
    }
    // Not readable (the rules may let the user write what they cannot read): sent without one.
    co_return std::optional<v1::Precondition>();
}

void CloudDocuments::finishBatch(const std::vector<qint64> &batch, std::optional<qint64> commitMicros)
{
    (void)m_queue.remove(batch); // a failed removal sends the batch again, guarded where that matters
    if (commitMicros)
        m_local.acknowledge(batch, *commitMicros);
    for (const qint64 id : batch) {
        // Landed before: the service's state holds it, so it is shown from there.
        if (!commitMicros)
            m_local.drop(id);
        settle(*pendingWith(id), std::nullopt);
    }
    forgetPending(batch);
}

void CloudDocuments::forgetPending(const std::vector<qint64> &ids)
{
    // Only the span the writes lie in, near the front for an answered batch, is compacted: a long
    // backlog behind it is not moved once per batch.
    const auto byId = [](const Pending &p, qint64 id) { return p.id < id; };
    const auto from = std::lower_bound(m_pending.begin(), m_pending.end(), ids.front(), byId);
    const auto to = std::lower_bound(from, m_pending.end(), ids.back() + 1, byId);
    m_pending.erase(
        std::remove_if(from, to, [&](const Pending &p) { return std::binary_search(ids.begin(), ids.end(), p.id); }),
        to);
}

std::vector<QByteArray> CloudDocuments::writesToSend(const std::vector<qint64> &batch, bool guarded)
{
    std::vector<QByteArray> writes;
    writes.reserve(batch.size());
    for (const Pending *pending : pendingOf(batch))
        writes.push_back(pending->write);
    // The guard is for this sending only: the queued write keeps its own precondition.
    if (v1::Write first; guarded && first.ParseFromArray(writes.front().constData(), int(writes.front().size()))) {
        guardFirstWrite(first, *pendingWith(batch.front())->guard);
        writes.front() = QByteArray::fromStdString(first.SerializeAsString());
    }
    return writes;
}

QCoro::Task<> CloudDocuments::sendQueued()
{
    // A refused emulator host has no channel: what is queued waits for a start with a sound one.
    if (m_sending || m_client->refusal())
        co_return;
    m_sending = true;
    QPointer<CloudDocuments> self(this);
    for (;;) {
        const QString uid = currentUid();
        const std::vector<qint64> batch = nextBatch(uid);
        if (batch.empty())
            break;
        grpc::Status status;
        if (Pending *first = pendingWith(batch.front()); !first->guard) {
            const Result<std::optional<v1::Precondition>> guard = co_await readGuard(batch);
            if (!self)
                co_return;
            first = pendingWith(batch.front());
            if (!first)
                continue;
            if (!guard) {
                status = grpc::Status(grpc::UNAVAILABLE, guard.error().message.toStdString());
            } else if (*guard) {
                // Kept before the batch goes: if the app stops before the answer, it goes again guarded.
                (void)m_queue.setGuard(
                    first->id, QByteArray::fromStdString((*guard)->SerializeAsString()), batch.back());
                first->guard = **guard;
                first->batchLast = batch.back();
            }
        }
        FirestoreClient::CommitOutcome outcome;
        outcome.status = status;
        bool guarded = false;
        const auto allPending = [&] {
            const std::vector<Pending *> pending = pendingOf(batch);
            return std::all_of(pending.begin(), pending.end(), [](const Pending *p) { return p != nullptr; });
        };
        if (status.ok()) {
            const Result<QString> token = co_await idTokenOf(m_auth);
            if (!self)
                co_return;
            if (!token) {
                outcome.status = grpc::Status(grpc::UNAVAILABLE, token.error().message.toStdString());
            } else if (allPending()) {
                const Pending &first = *pendingWith(batch.front());
                guarded = first.guard && first.mayHaveLanded;
                outcome = co_await m_client->commit(writesToSend(batch, guarded), *token);
                if (!self)
                    co_return;
            }
        }
        // The user signed out or in meanwhile, or the store let the writes go: looked at afresh.
        if (!allPending())
            continue;
        Pending &first = *pendingWith(batch.front());
        if (!outcome.status.ok() && isTransient(outcome.status.error_code())) {
            // It may have landed; kept for later. Its writer (and every other one waiting) is
            // done: the write is queued.
            first.mayHaveLanded = first.guard.has_value();
            for (Pending &pending : m_pending)
                settle(pending, std::nullopt);
            tellWaiters(errorFromStatus(outcome.status));
            setReachable(false);
            retrySendingLater();
            break;
        }
        m_retryMs = kFirstRetryMs;
        setReachable(true);
        const grpc::StatusCode code = outcome.status.error_code();
        if (outcome.status.ok()) {
            finishBatch(batch, microsOf(outcome.value.commit_time()));
        } else if (guarded && (code == grpc::FAILED_PRECONDITION || code == grpc::ALREADY_EXISTS)) {
            finishBatch(batch, std::nullopt); // it had landed before
        } else if (batch.size() > 1) {
            // Nothing of a refused batch landed: each goes alone, to find the write refused.
            (void)m_queue.setGuard(first.id, {}, 0);
            for (const qint64 id : batch) {
                Pending &pending = *pendingWith(id);
                pending.alone = true;
                pending.guard.reset();
                pending.mayHaveLanded = false;
            }
            continue;
        } else {
            (void)m_queue.remove(batch);
            m_local.drop(first.id);
            settle(first, errorFromStatus(outcome.status));
            forgetPending(batch);
        }
        tellWaiters(std::nullopt);
        localWritesChanged();
    }
    m_sending = false;
}

QCoro::Task<Result<void>> CloudDocuments::waitForPendingWrites()
{
    if (m_client->refusal())
        co_return *m_client->refusal();
    Waiter waiter { currentUid(), 0, std::make_shared<StreamController<bool>>() };
    for (const Pending &pending : m_pending)
        if (pending.uid == waiter.uid)
            waiter.lastId = std::max(waiter.lastId, pending.id);
    if (waiter.lastId == 0)
        co_return Result<void>();
    QCoro::Task<Result<bool>> told = nextEvent(waiter.done->stream());
    m_waiters.push_back(std::move(waiter));
    // Tried at once rather than at the next retry: the caller wants to know now.
    if (m_retry.isActive()) {
        m_retry.stop();
        sendQueued();
    }
    const Result<bool> answered = co_await told;
    if (!answered)
        co_return answered.error();
    co_return Result<void>();
}

void CloudDocuments::discardWritesOf(const QString &uid)
{
    std::vector<qint64> ids; // in the order made, as the queue is
    for (const Pending &pending : m_pending)
        if (pending.uid == uid)
            ids.push_back(pending.id);
    if (ids.empty())
        return;
    (void)m_queue.remove(ids);
    // Nothing of a gone account's writes may stay in the file either.
    (void)m_queue.compact();
    for (const qint64 id : ids) {
        m_local.drop(id);
        // A writer still waiting hears why (it resumes here, and may write again); one that
        // moved on needs no word.
        if (Pending *pending = pendingWith(id); pending && pending->outcome)
            settle(*pending, signedOut());
    }
    forgetPending(ids);
    tellWaiters(std::nullopt);
    localWritesChanged();
}

void CloudDocuments::tellWaiters(const std::optional<Error> &unreachable)
{
    std::vector<std::pair<Waiter, bool>> told; // and whether its writes were answered
    std::erase_if(m_waiters, [&](Waiter &waiter) {
        const bool waiting = std::any_of(m_pending.begin(), m_pending.end(),
            [&](const Pending &pending) { return pending.uid == waiter.uid && pending.id <= waiter.lastId; });
        if (waiting && !unreachable)
            return false;
        told.emplace_back(std::move(waiter), !waiting);
        return true;
    });
    // Told once the list is settled: a waiter resumes inside add().
    for (const auto &[waiter, answered] : told) {
        if (answered)
            waiter.done->add(true);
        else
            waiter.done->addError(*unreachable);
    }
}

void CloudDocuments::retrySendingLater()
{
    m_retry.start(m_retryMs);
    m_retryMs = std::min(m_retryMs * 2, kLastRetryMs);
}

void CloudDocuments::localWritesChanged()
{
    std::erase_if(m_targets, [](const std::weak_ptr<LiveTarget> &weak) { return weak.expired(); });
    // Acknowledged writes stay shown until every live target has read past them.
    qint64 oldestRead = kLatest;
    for (const auto &weak : m_targets)
        if (auto target = weak.lock())
            oldestRead = std::min(oldestRead, target->hasState() ? target->readMicros() : 0);
    m_local.forgetCommittedBefore(oldestRead);
    const auto targets = m_targets;
    for (const auto &weak : targets)
        if (auto target = weak.lock())
            target->render();
}

void CloudDocuments::serviceReached()
{
    setReachable(true);
    if (!m_retry.isActive())
        return;
    m_retry.stop();
    m_retryMs = kFirstRetryMs;
    sendQueued();
}

void CloudDocuments::userChanged()
{
    const QString uid = currentUid();
    if (uid == m_uid)
        return;
    const QString previous = std::exchange(m_uid, uid);
    m_local.showFor(uid);
    readHeldFile(uid);
    if (!previous.isEmpty()) {
        const auto targets = m_targets;
        for (const auto &weak : targets)
            if (auto target = weak.lock(); target && target->uid() == previous)
                target->fail(signedOut());
    }
    localWritesChanged(); // the streams that stay open show the new user's pending writes only
    sendQueued();
}

Stream<DocumentSnapshot> CloudDocuments::watchDocument(DocumentRef ref)
{
    QPointer<CloudDocuments> self(this);
    return makeLiveStream<DocumentSnapshot>([self, ref](std::weak_ptr<StreamController<DocumentSnapshot>> out) {
        if (!self || ref.error()) {
            const Error error = ref.error() ? *ref.error() : storeClosed();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [out, error] {
                    if (auto controller = out.lock())
                        controller->addError(error);
                },
                Qt::QueuedConnection);
            return Subscription();
        }
        auto target = std::make_shared<DocumentTarget>(self, ref, std::move(out));
        self->m_targets.push_back(target);
        v1::Target wire;
        wire.mutable_documents()->add_documents(self->m_client->names().documentName(ref.path()));
        target->start(std::move(wire));
        return Subscription([self, target] {
            if (self)
                self->forget(target);
            else
                target->stop();
        });
    });
}

Stream<QuerySnapshot> CloudDocuments::watchQuery(QueryTerms terms)
{
    QPointer<CloudDocuments> self(this);
    return makeLiveStream<QuerySnapshot>([self, terms](std::weak_ptr<StreamController<QuerySnapshot>> out) {
        const Result<void> valid = self ? self->checkQuery(terms) : Result<void>(storeClosed());
        if (!valid) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [out, error = valid.error()] {
                    if (auto controller = out.lock())
                        controller->addError(error);
                },
                Qt::QueuedConnection);
            return Subscription();
        }
        auto target = std::make_shared<QueryTarget>(self, terms, std::move(out));
        self->m_targets.push_back(target);
        ProtoQuery query = toProtoQuery(self->m_client->names(), terms);
        v1::Target wire;
        wire.mutable_query()->set_parent(query.parent);
        *wire.mutable_query()->mutable_structured_query() = std::move(query.query);
        target->start(std::move(wire));
        return Subscription([self, target] {
            if (self)
                self->forget(target);
            else
                target->stop();
        });
    });
}

} // namespace ivra::firebase
