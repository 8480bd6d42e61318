#include "query.h"

#include "document_store.h"
#include "ready_task.h"
#include "snapshot_watch.h"

#include <firebase/firestore/firestore.h>

namespace ivra::firebase {

Query::Query(Firestore *store, QueryTerms terms)
    : m_store(store)
    , m_terms(std::move(terms))
{
}

Firestore *Query::firestore() const
{
    return m_store;
}

Query Query::where(const QString &field, Value isEqualTo) const
{
    Query narrowed = *this;
    narrowed.m_terms.filters.push_back({ field, std::move(isEqualTo) });
    return narrowed;
}

Query Query::orderBy(const QString &field, bool descending) const
{
    Query narrowed = *this;
    narrowed.m_terms.orders.push_back({ field, descending });
    return narrowed;
}

Query Query::limit(qint64 count) const
{
    Query narrowed = *this;
    narrowed.m_terms.limit = count;
    return narrowed;
}

Query Query::startAfter(ValueList values) const
{
    Query narrowed = *this;
    narrowed.m_terms.startAfterValues = std::move(values);
    narrowed.m_terms.startAfterDocument.reset();
    return narrowed;
}

Query Query::startAfterDocument(DocumentSnapshot document) const
{
    Query narrowed = *this;
    narrowed.m_terms.startAfterDocument = std::move(document);
    narrowed.m_terms.startAfterValues.reset();
    return narrowed;
}

QCoro::Task<Result<QuerySnapshot>> Query::get() const
{
    Result<DocumentStore *> engine = engineOf(m_store);
    return readyTask(engine ? (*engine)->query(m_terms) : Result<QuerySnapshot>(engine.error()));
}

QCoro::Task<Result<qint64>> Query::count() const
{
    Result<DocumentStore *> engine = engineOf(m_store);
    return readyTask(engine ? (*engine)->count(m_terms) : Result<qint64>(engine.error()));
}

Stream<QuerySnapshot> Query::snapshots() const
{
    return watchQuery(m_store, m_terms);
}

} // namespace ivra::firebase
