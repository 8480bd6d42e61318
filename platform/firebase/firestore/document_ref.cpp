#include "document_ref.h"

#include "document_backend.h"
#include "resource_path.h"
#include "snapshot_watch.h"
#include <firebase/ready_task.h>

#include <firebase/firestore/firestore.h>

namespace ivra::firebase {

DocumentRef::DocumentRef(Firestore *store, QString path)
    : m_store(store)
    , m_path(std::move(path))
    , m_error(documentPathError(m_path))
{
}

DocumentRef::DocumentRef(Firestore *store, QString path, Checked)
    : m_store(store)
    , m_path(std::move(path))
    , m_error(std::nullopt)
{
}

Firestore *DocumentRef::firestore() const
{
    return m_store;
}

bool operator==(const DocumentRef &a, const DocumentRef &b)
{
    return a.m_path == b.m_path && a.m_store == b.m_store;
}

QString DocumentRef::id() const
{
    return lastSegment(m_path);
}

CollectionRef DocumentRef::parent() const
{
    return CollectionRef(m_store, parentPath(m_path));
}

CollectionRef DocumentRef::collection(const QString &id) const
{
    CollectionRef child(m_store, m_path + u'/' + id);
    if (std::optional<Error> refusal = idError(id))
        child.m_terms.error = std::move(refusal);
    return child;
}

namespace {

QCoro::Task<Result<void>> writeTo(const DocumentRef &ref, DocumentWrite write)
{
    Result<DocumentBackend *> backend = backendFor(ref);
    if (!backend)
        return readyTask(Result<void>(backend.error()));
    return (*backend)->write(ref, std::move(write));
}

} // namespace

QCoro::Task<Result<DocumentSnapshot>> DocumentRef::get() const
{
    Result<DocumentBackend *> backend = backendFor(*this);
    if (!backend)
        return readyTask(Result<DocumentSnapshot>(backend.error()));
    return (*backend)->get(*this);
}

QCoro::Task<Result<void>> DocumentRef::set(ValueMap data, SetOptions options) const
{
    const auto kind = options.isMerge() ? DocumentWrite::Kind::Merge : DocumentWrite::Kind::Set;
    return writeTo(*this, { kind, std::move(data) });
}

QCoro::Task<Result<void>> DocumentRef::update(ValueMap data) const
{
    return writeTo(*this, { DocumentWrite::Kind::Update, std::move(data) });
}

QCoro::Task<Result<void>> DocumentRef::remove() const
{
    return writeTo(*this, { DocumentWrite::Kind::Delete, {} });
}

Stream<DocumentSnapshot> DocumentRef::snapshots() const
{
    // A store already gone is reported by the embedded watch, as an error event.
    Result<DocumentBackend *> backend = backendOf(firestore());
    return backend ? (*backend)->watchDocument(*this) : watchDocument(*this);
}

} // namespace ivra::firebase
