#pragma once

#include <firebase/firestore/query_snapshot.h>
#include <firebase/firestore/query_terms.h>

#include <core/error.h>
#include <core/stream.h>
#include <core/value.h>

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace ivra::firebase {

class Firestore;

// A read over one collection: equality filters, orders, a cursor and a limit. Each call returns
// a narrowed copy. Documents lacking an ordered field are left out; ties go by document path.
class Query {
public:
    Query() = default;
    Query(Firestore *store, QueryTerms terms);

    [[nodiscard]] Query where(const QString &field, Value isEqualTo) const;
    [[nodiscard]] Query orderBy(const QString &field, bool descending = false) const;
    [[nodiscard]] Query limit(qint64 count) const;
    // Values of the ordered fields, in order: the results start after the documents holding them.
    [[nodiscard]] Query startAfter(ValueList values) const;
    [[nodiscard]] Query startAfterDocument(DocumentSnapshot document) const;

    [[nodiscard]] QCoro::Task<Result<QuerySnapshot>> get() const;
    [[nodiscard]] QCoro::Task<Result<qint64>> count() const;
    // The result now, then again whenever a write changes it. Keep the stream while listening;
    // call it once per listener.
    [[nodiscard]] Stream<QuerySnapshot> snapshots() const;

    [[nodiscard]] const QueryTerms &terms() const { return m_terms; }
    [[nodiscard]] Firestore *firestore() const;

protected:
    QPointer<Firestore> m_store;
    QueryTerms m_terms;
};

} // namespace ivra::firebase
