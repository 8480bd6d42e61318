/*
 * Carries out document reads, writes, queries and counts by calling the engine directly and
 * wrapping its finished result in a ready task, so the work is done before the caller receives the
 * task. Watches go to the shared snapshot functions instead.
 */
#include "embedded_documents.h"

#include "snapshot_watch.h"
#include <firebase/ready_task.h>

namespace ivra::firebase {

EmbeddedDocuments::EmbeddedDocuments(Firestore *owner, QString databasePath)
    : m_owner(owner)
    , m_engine(owner, std::move(databasePath))
{
}

QCoro::Task<Result<DocumentSnapshot>> EmbeddedDocuments::get(DocumentRef ref)
{
    return readyTask(m_engine.read(ref));
}

QCoro::Task<Result<void>> EmbeddedDocuments::write(DocumentRef ref, DocumentWrite write)
{
    return readyTask(m_engine.write(ref, write));
}

QCoro::Task<Result<QuerySnapshot>> EmbeddedDocuments::query(QueryTerms terms)
{
    return readyTask(m_engine.query(terms));
}

QCoro::Task<Result<qint64>> EmbeddedDocuments::count(QueryTerms terms)
{
    return readyTask(m_engine.count(terms));
}

Stream<DocumentSnapshot> EmbeddedDocuments::watchDocument(DocumentRef ref)
{
    // Qualified, because the plain name would find this member function and not the free one.
    return ivra::firebase::watchDocument(std::move(ref));
}

Stream<QuerySnapshot> EmbeddedDocuments::watchQuery(QueryTerms terms)
{
    return ivra::firebase::watchQuery(m_owner, std::move(terms));
}

} // namespace ivra::firebase
