#pragma once

#include <firebase/firestore/collection_ref.h>
#include <firebase/firestore/document_ref.h>
#include <firebase/firestore/document_snapshot.h>
#include <firebase/firestore/query.h>
#include <firebase/firestore/query_snapshot.h>
#include <firebase/firestore/set_options.h>

#include <core/error.h>

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace ivra::firebase {

class DocumentBackend;

// The document store: embedded (documents kept in one SQLite file, live snapshots fed by the
// writes of this process) or another backend behind the same references. Every operation is
// asynchronous and reports failures as Error values.
class Firestore final : public QObject {
    Q_OBJECT
public:
    // The embedded store.
    explicit Firestore(QString databasePath, QObject *parent = nullptr);
    // A store on another backend, made for this store when first used: the cloud backend's client
    // is a module of its own, which a start that reads no documents never loads.
    using BackendMaker = std::function<std::unique_ptr<DocumentBackend>(Firestore *store)>;
    explicit Firestore(BackendMaker makeBackend, QObject *parent = nullptr);
    ~Firestore() override;

    // The store the app uses. Until setInstance() is called it is a store without a database,
    // whose every operation fails with "unavailable".
    [[nodiscard]] static Firestore &instance();
    // Not owned; forgotten again when that store is destroyed.
    static void setInstance(Firestore *store);

    [[nodiscard]] CollectionRef collection(const QString &path);
    [[nodiscard]] DocumentRef doc(const QString &path);
    [[nodiscard]] DocumentRef doc(const DocumentReference &reference);

    // The embedded store's file; empty on another backend.
    [[nodiscard]] const QString &databasePath() const { return m_databasePath; }

    // Done once the service has answered every write made so far; "unavailable" when it cannot
    // be reached (what is queued then stays queued).
    [[nodiscard]] QCoro::Task<Result<void>> waitForPendingWrites();
    // Lets go of the writes of uid still queued (an account that is gone): none of them is sent.
    void discardWritesOf(const QString &uid);
    // Erases what this computer keeps of the user's documents: their writes not sent, and the
    // states kept to show while the service cannot be reached, to the last byte in the files;
    // the account's erasure ends with it.
    [[nodiscard]] QCoro::Task<Result<void>> forgetUser(QString uid);

    // Whether the store shows what it last had because its service cannot be reached; the
    // screens say so. A store without a service is never offline.
    [[nodiscard]] bool offline() const { return m_offline; }
    // For its backend: the service could not be reached, or answered.
    void setOffline(bool offline);

    // The backend behind the references; not for app code.
    [[nodiscard]] DocumentBackend &backend();
    // Makes the backend now if nothing has used it yet, so that it sends what an earlier run left
    // queued.
    void openBackend() { static_cast<void>(backend()); }

    // Whether a failed write is the database's fault (unreadable, read-only, lost) rather than
    // the caller's (a bad argument, a missing document to update).
    [[nodiscard]] static bool isStoreFailure(const Error &error);

Q_SIGNALS:
    // A write the database refused. Most callers only log their errors, so the app listens
    // here to tell the student.
    void writeFailed(const ivra::Error &error);
    void offlineChanged(bool offline);

private:
    QString m_databasePath;
    BackendMaker m_makeBackend;
    std::unique_ptr<DocumentBackend> m_backend;
    bool m_offline = false;
};

} // namespace ivra::firebase
