/*
 * Builds query descriptions and hands them to the store's backend. Each builder method changes a
 * copy and returns it, so a base query can be refined in several ways without affecting the
 * others. The backend is looked up only when get, count or snapshots is called.
 */
#include "query.h"

#include "document_backend.h"
#include "snapshot_watch.h"
#include <firebase/ready_task.h>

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
    // Filters add up, as do orders in the sequence they are given, whereas a later limit replaces
    // the earlier one.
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
    // A query has one starting point at most, so setting values drops a document set before, and
    // startAfterDocument() does the reverse.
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
    Result<DocumentBackend *> backend = backendOf(m_store);
    // The error is wrapped in a ready task, so a caller awaits both outcomes in the same way.
    return backend ? (*backend)->query(m_terms) : readyTask(Result<QuerySnapshot>(backend.error()));
}

QCoro::Task<Result<qint64>> Query::count() const
{
    Result<DocumentBackend *> backend = backendOf(m_store);
    return backend ? (*backend)->count(m_terms) : readyTask(Result<qint64>(backend.error()));
}

Stream<QuerySnapshot> Query::snapshots() const
{
    // A store already gone is reported by the embedded watch, as an error event.
    Result<DocumentBackend *> backend = backendOf(m_store);
    return backend ? (*backend)->watchQuery(m_terms) : watchQuery(m_store, m_terms);
}

} // namespace ivra::firebase
