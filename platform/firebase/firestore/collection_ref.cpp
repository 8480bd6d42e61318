#include "collection_ref.h"

#include "document_store.h"
#include "ready_task.h"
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
    Result<DocumentStore *> engine = engineOf(m_store);
    Result<void> written
        = engine ? (*engine)->write(ref, { DocumentWrite::Kind::Set, std::move(data) }) : engine.error();
    return readyTask(written ? Result<DocumentRef>(ref) : Result<DocumentRef>(written.error()));
}

} // namespace ivra::firebase
