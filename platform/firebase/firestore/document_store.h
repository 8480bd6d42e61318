#pragma once

#include "document_write.h"
#include "store_change.h"

#include <firebase/firestore/document_ref.h>
#include <firebase/firestore/document_snapshot.h>
#include <firebase/firestore/query_snapshot.h>
#include <firebase/firestore/query_terms.h>

#include <core/error.h>
#include <core/stream.h>

#include <memory>

namespace ivra::firebase {

class DocumentDatabase;
class Firestore;

// The store's engine: reads, writes (each its own transaction) and queries, all on the calling
// thread, and the feed of committed changes the live snapshots follow.
class DocumentStore {
public:
    DocumentStore(Firestore *owner, QString databasePath);
    ~DocumentStore();

    [[nodiscard]] Result<DocumentSnapshot> read(const DocumentRef &ref);
    [[nodiscard]] Result<void> write(const DocumentRef &ref, const DocumentWrite &write);
    [[nodiscard]] Result<QuerySnapshot> query(const QueryTerms &request);
    [[nodiscard]] Result<qint64> count(const QueryTerms &request);
    // Leaves nothing of deleted documents on disk.
    [[nodiscard]] Result<void> compact();

    // Changes are announced synchronously right after their commit.
    [[nodiscard]] Stream<StoreChange> changes() const { return m_changes.stream(); }
    [[nodiscard]] qint64 sequence() const { return m_sequence; }

private:
    Firestore *m_owner;
    std::unique_ptr<DocumentDatabase> m_database;
    StreamController<StoreChange> m_changes;
    qint64 m_sequence = 0;
};

// The engine of an embedded store, or "unavailable" when the store is gone.
[[nodiscard]] Result<DocumentStore *> engineOf(Firestore *store);

} // namespace ivra::firebase
