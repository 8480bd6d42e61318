/*
 * Puts a DocumentStore behind the DocumentBackend interface, so that references and queries reach
 * the synchronous engine through the same task-returning calls as another backend.
 */
#pragma once

#include "document_backend.h"
#include "document_store.h"

namespace ivra::firebase {

// The embedded store behind the references: every operation is done at the call.
class EmbeddedDocuments final : public DocumentBackend {
public:
    EmbeddedDocuments(Firestore *owner, QString databasePath);

    QCoro::Task<Result<DocumentSnapshot>> get(DocumentRef ref) override;
    QCoro::Task<Result<void>> write(DocumentRef ref, DocumentWrite write) override;
    QCoro::Task<Result<QuerySnapshot>> query(QueryTerms terms) override;
    QCoro::Task<Result<qint64>> count(QueryTerms terms) override;
    Stream<DocumentSnapshot> watchDocument(DocumentRef ref) override;
    Stream<QuerySnapshot> watchQuery(QueryTerms terms) override;

    // Refers to a member of this object, so neither it nor the pointer engineOf() takes from it
    // may outlive the backend.
    [[nodiscard]] DocumentStore &engine() { return m_engine; }

private:
    Firestore *m_owner;
    DocumentStore m_engine;
};

} // namespace ivra::firebase
