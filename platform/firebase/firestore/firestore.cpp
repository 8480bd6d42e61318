#include "firestore.h"

#include "document_store.h"

namespace ivra::firebase {

namespace {
QPointer<Firestore> s_instance;
} // namespace

Firestore::Firestore(QString databasePath, QObject *parent)
    : QObject(parent)
    , m_databasePath(std::move(databasePath))
    , m_engine(std::make_unique<DocumentStore>(this, m_databasePath))
{
}

Firestore::~Firestore() = default;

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

Result<DocumentStore *> engineOf(Firestore *store)
{
    if (!store)
        return Error { QStringLiteral("unavailable"), QStringLiteral("The document store is gone"), {} };
    return &store->engine();
}

} // namespace ivra::firebase
