#include "collection_ref.h"

#include "document_backend.h"
#include "resource_path.h"

#include <firebase/firestore/firestore.h>

namespace ivra::firebase {

CollectionRef::CollectionRef(Firestore *store, QString path)
    : Query(store, {})
{
    m_terms.error = collectionPathError(path);
    m_terms.collection = std::move(path);
}

QString CollectionRef::id() const
{
    return lastSegment(m_terms.collection);
}

DocumentRef CollectionRef::doc() const
{
    return doc(autoId());
}

DocumentRef CollectionRef::doc(const QString &id) const
{
    DocumentRef ref(m_store, childPath(m_terms.collection, id));
    if (std::optional<Error> refusal = idError(id))
        ref.m_error = std::move(refusal);
    return ref;
}

QCoro::Task<Result<DocumentRef>> CollectionRef::add(ValueMap data) const
{
    const DocumentRef ref = doc();
    Result<DocumentBackend *> backend = backendFor(ref);
    if (!backend)
        co_return backend.error();
    // Only locals from here: the collection may be gone once the write resumes. The write is a
    // named local: GCC 12 destroys a braced temporary inside a co_await expression twice.
    DocumentWrite write { DocumentWrite::Kind::Set, std::move(data) };
    Result<void> written = co_await (*backend)->write(ref, std::move(write));
    if (!written)
        co_return written.error();
    co_return ref;
}

} // namespace ivra::firebase
