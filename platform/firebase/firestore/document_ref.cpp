#include "document_ref.h"

#include "document_store.h"
#include "ready_task.h"
#include "resource_path.h"
#include "snapshot_watch.h"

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

// A refused path is reported before anything else, even when the store is gone.
Result<DocumentStore *> engineFor(const DocumentRef &ref)
{
    if (ref.error())
        return *ref.error();
    return engineOf(ref.firestore());
}

Result<void> writeTo(const DocumentRef &ref, DocumentWrite write)
{
    Result<DocumentStore *> engine = engineFor(ref);
    if (!engine)
        return engine.error();
    return (*engine)->write(ref, write);
}

} // namespace

QCoro::Task<Result<DocumentSnapshot>> DocumentRef::get() const
{
    Result<DocumentStore *> engine = engineFor(*this);
    return readyTask(engine ? (*engine)->read(*this) : Result<DocumentSnapshot>(engine.error()));
}

QCoro::Task<Result<void>> DocumentRef::set(ValueMap data, SetOptions options) const
{
    const auto kind = options.isMerge() ? DocumentWrite::Kind::Merge : DocumentWrite::Kind::Set;
    return readyTask(writeTo(*this, { kind, std::move(data) }));
}

QCoro::Task<Result<void>> DocumentRef::update(ValueMap data) const
{
    return readyTask(writeTo(*this, { DocumentWrite::Kind::Update, std::move(data) }));
}

QCoro::Task<Result<void>> DocumentRef::remove() const
{
    return readyTask(writeTo(*this, { DocumentWrite::Kind::Delete, {} }));
}

Stream<DocumentSnapshot> DocumentRef::snapshots() const
{
    return watchDocument(*this);
}

} // namespace ivra::firebase
