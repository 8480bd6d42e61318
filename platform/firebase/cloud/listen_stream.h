#pragma once

#include "firestore_client.h"

#include <core/clock.h>
#include <core/error.h>

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>

namespace ivra::firebase {

class Mailbox;

// One live target over its own Listen call. It follows the target's documents as the service
// changes them and reports each consistent state (after the service's global "no change" with
// its read time). A call that breaks is reopened with back-off (1 s doubling to 30 s) and the
// last resume token; a target the service refuses ends it for good. Destroying it cancels the
// call; a listener may destroy it while it is told, so each is told after the stream's own work.
class ListenStream final : public QObject {
    Q_OBJECT
public:
    using TokenSource = std::function<QCoro::Task<Result<QString>>()>;
    using Documents = std::map<std::string, google::firestore::v1::Document>;

    ListenStream(std::shared_ptr<const FirestoreClient> client, google::firestore::v1::Target target, TokenSource token,
        QObject *parent = nullptr);
    ~ListenStream() override;

    void start();

    // Each consistent state: the target's documents by name and the read time (µs since the epoch).
    // The documents are the stream's own: read before anything that may let the stream go.
    std::function<void(const Documents &documents, qint64 readTimeMicros)> onSnapshot;
    // The call ended and will be reopened.
    std::function<void()> onBroken;
    // The target was refused; nothing more comes.
    std::function<void(const Error &error)> onFailed;

    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kLastRetryMs = 30 * 1000;

    // What a call of this generation read (calls before the current one are ignored). The
    // stream's own calls report here; tests feed it the service's messages.
    void received(quint64 generation, const google::firestore::v1::ListenResponse &response);
    [[nodiscard]] quint64 generation() const { return m_generation; }

private:
    class Call;

    QCoro::Task<> open();
    void ended(quint64 generation, const grpc::Status &status);
    void cancelCall();
    void retryLater();
    void fail(Error error); // a copy: what it came from may go with the stream

    std::shared_ptr<const FirestoreClient> m_client;
    google::firestore::v1::Target m_target;
    TokenSource m_token;
    std::shared_ptr<Mailbox> m_mailbox;
    std::shared_ptr<grpc::ClientContext> m_context;
    quint64 m_generation = 0; // calls before this one are stale
    Documents m_documents;
    std::string m_resumeToken;
    bool m_current = false;
    bool m_failed = false;
    int m_retryMs = kFirstRetryMs;
    Timer m_retry;
};

} // namespace ivra::firebase
