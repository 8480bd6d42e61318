/*
 * Ties the store object to its backend and hands out references bound to it. An embedded store has
 * its backend from construction, another one makes it on first use, and later operations go
 * through backend(). The free functions turn a null store, a reference's own error or a backend of
 * the wrong kind into an Error before anything is dereferenced.
 */
#include "firestore.h"

#include "embedded_documents.h"

namespace ivra::firebase {

namespace {
// A QPointer clears itself when the store is destroyed, which lets instance() fall back instead of
// returning a dangling reference.
QPointer<Firestore> s_instance;
} // namespace

Firestore::Firestore(QString databasePath, QObject *parent)
    : QObject(parent)
    , m_databasePath(std::move(databasePath))
    , m_backend(std::make_unique<EmbeddedDocuments>(this, m_databasePath))
{
}

Firestore::Firestore(BackendMaker makeBackend, QObject *parent)
    : QObject(parent)
    , m_makeBackend(std::move(makeBackend))
{
}

// Defined here because the header only forward-declares DocumentBackend, and the unique_ptr needs
// the complete type to delete it.
Firestore::~Firestore() = default;

DocumentBackend &Firestore::backend()
{
    // The exchange empties m_makeBackend before the maker runs, so it is called once and whatever
    // it captured is released afterwards.
    if (!m_backend)
        m_backend = std::exchange(m_makeBackend, {})(this);
    return *m_backend;
}

Firestore &Firestore::instance()
{
    if (s_instance)
        return *s_instance;
    static Firestore unconfigured { QString() };
    return unconfigured;
}

void Firestore::setInstance(Firestore *store)
{
    s_instance = store;
}

bool Firestore::isStoreFailure(const Error &error)
{
    static const QStringList codes { QStringLiteral("internal"), QStringLiteral("unavailable"),
        QStringLiteral("data-loss"), QStringLiteral("failed-precondition") };
    return codes.contains(error.code);
}

CollectionRef Firestore::collection(const QString &path)
{
    return CollectionRef(this, path);
}

DocumentRef Firestore::doc(const QString &path)
{
    return DocumentRef(this, path);
}

DocumentRef Firestore::doc(const DocumentReference &reference)
{
    return DocumentRef(this, reference.path);
}

namespace {
Error storeGone()
{
    return Error { QStringLiteral("unavailable"), QStringLiteral("The document store is gone"), {} };
}
} // namespace

Result<DocumentBackend *> backendOf(Firestore *store)
{
    if (!store)
        return storeGone();
    return &store->backend();
}

QCoro::Task<Result<void>> DocumentBackend::waitForPendingWrites()
{
    co_return Result<void>();
}

QCoro::Task<Result<void>> Firestore::waitForPendingWrites()
{
    return backend().waitForPendingWrites();
}

void Firestore::discardWritesOf(const QString &uid)
{
    backend().discardWritesOf(uid);
}

QCoro::Task<Result<void>> DocumentBackend::forgetUser(QString)
{
    co_return Result<void>();
}

QCoro::Task<Result<void>> Firestore::forgetUser(QString uid)
{
    return backend().forgetUser(std::move(uid));
}

void Firestore::setOffline(bool offline)
{
    if (offline == m_offline)
        return;
    m_offline = offline;
    Q_EMIT offlineChanged(offline);
}

Result<DocumentBackend *> backendFor(const DocumentRef &ref)
{
    // A reference that carries an error is answered with that error, before its store is looked
    // at.
    if (ref.error())
        return *ref.error();
    return backendOf(ref.firestore());
}

Result<DocumentStore *> engineOf(Firestore *store)
{
    // The cast gives null for a backend that is not embedded, so such a store reports
    // "unavailable" just like a null one.
    auto *embedded = store ? dynamic_cast<EmbeddedDocuments *>(&store->backend()) : nullptr;
    if (!embedded)
        return storeGone();
    return &embedded->engine();
}

} // namespace ivra::firebase
