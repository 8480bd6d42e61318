#pragma once

#include <firebase/firestore/document_ref.h>
#include <firebase/firestore/query.h>

namespace ivra::firebase {

// A collection: a query over all of its documents and the maker of their references.
class CollectionRef : public Query {
public:
    CollectionRef() = default;
    CollectionRef(Firestore *store, QString path);

    [[nodiscard]] QString id() const;
    [[nodiscard]] const QString &path() const { return m_terms.collection; }

    // A new document with a random 20-character id.
    [[nodiscard]] DocumentRef doc() const;
    // One id, never a path: an empty id or one holding "/" is refused.
    [[nodiscard]] DocumentRef doc(const QString &id) const;
    // Writes a new document with a random id and returns its reference.
    [[nodiscard]] QCoro::Task<Result<DocumentRef>> add(ValueMap data) const;

private:
    friend class DocumentRef; // refuses ids it is given
};

} // namespace ivra::firebase
