#pragma once

#include <firebase/firestore/document_ref.h>
#include <firebase/firestore/document_snapshot.h>
#include <firebase/firestore/document_write.h>
#include <firebase/firestore/query_snapshot.h>
#include <firebase/firestore/query_terms.h>

#include <core/error.h>
#include <core/stream.h>

#include <qcoro/qcorotask.h>

namespace ivra::firebase {

class Firestore;

// What the references ask of a store: the embedded one (SQLite in this process) and the cloud
// one implement it. References reach it with their paths checked.
class DocumentBackend {
public:
    virtual ~DocumentBackend() = default;

    [[nodiscard]] virtual QCoro::Task<Result<DocumentSnapshot>> get(DocumentRef ref) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<void>> write(DocumentRef ref, DocumentWrite write) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QuerySnapshot>> query(QueryTerms terms) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<qint64>> count(QueryTerms terms) = 0;
    // The current state first (from the event loop, never inside listen()), then every change.
    [[nodiscard]] virtual Stream<DocumentSnapshot> watchDocument(DocumentRef ref) = 0;
    [[nodiscard]] virtual Stream<QuerySnapshot> watchQuery(QueryTerms terms) = 0;
    // Done once every write the signed-in user made so far has been answered by the service;
    // "unavailable" as soon as it cannot be reached. A store without a service has none waiting.
    [[nodiscard]] virtual QCoro::Task<Result<void>> waitForPendingWrites();
    // Lets go of every write of uid the service has not answered: none of them is sent, now or
    // after a restart. A store without a service has none waiting.
    virtual void discardWritesOf(const QString &uid) { Q_UNUSED(uid) }
    // Lets go of what this computer keeps of the user's documents besides the store itself (their
    // writes not sent, the states shown while the service cannot be reached), leaving no byte of
    // them in its files. A store without a service keeps none.
    [[nodiscard]] virtual QCoro::Task<Result<void>> forgetUser(QString uid);
};

// The backend of a store, or "unavailable" when the store is gone.
[[nodiscard]] Result<DocumentBackend *> backendOf(Firestore *store);
// The same for a reference, whose refused path is reported first.
[[nodiscard]] Result<DocumentBackend *> backendFor(const DocumentRef &ref);

} // namespace ivra::firebase
