#pragma once

#include "document_wire.h"

#include <core/error.h>

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QUrl>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <google/firestore/v1/firestore.grpc.pb.h>
#include <grpcpp/client_context.h>
#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/support/byte_buffer.h>

namespace ivra::firebase {

// A call's outcome as it crosses from the worker thread; made into a Result on the Qt thread.
template <typename T> struct RpcOutcome {
    grpc::Status status;
    T value {};
};

// The service's status as the app's error codes ("unavailable", "permission-denied", ...).
[[nodiscard]] Error errorFromStatus(const grpc::Status &status);
// Whether a call that failed so may succeed later unchanged: the service could not be reached.
[[nodiscard]] bool isTransient(const grpc::StatusCode code);

// The connection to the document service: one channel (TLS to the real service, plaintext to an
// emulator on this machine), its stub and the metadata every call carries. The calls run on
// gRPC's own threads with its asynchronous API, so none holds a thread of the app's pool while it
// waits for the service; their futures are awaited on the Qt thread.
//
// The client outlives its calls: going, it cancels those in flight and waits for them, so gRPC's
// channel is released by its owner and never by a worker thread after the app has begun to exit.
class FirestoreClient {
public:
    // emulator: none, the real service; a loopback base URL, that emulator; a refusal, every
    // call fails with it.
    FirestoreClient(const QString &projectId, std::optional<Result<QUrl>> emulator);
    ~FirestoreClient();
    FirestoreClient(const FirestoreClient &) = delete;
    FirestoreClient &operator=(const FirestoreClient &) = delete;

    [[nodiscard]] const DatabaseName &names() const { return m_names; }
    [[nodiscard]] bool usesEmulator() const { return m_emulator; }
    [[nodiscard]] const std::optional<Error> &refusal() const { return m_refusal; }
    [[nodiscard]] const std::shared_ptr<google::firestore::v1::Firestore::Stub> &stub() const { return m_stub; }

    // The bearer token and the database the call is for.
    void prepare(grpc::ClientContext &context, const QString &idToken) const;

    // A call counts from when it is asked for (on the Qt thread) until it has destroyed its
    // context; while it runs the client can cancel it. A call that would start once the client
    // is going does not run (started() is false).
    void callAsked() const;
    [[nodiscard]] bool started(grpc::ClientContext *context) const;
    void stopped(grpc::ClientContext *context) const;
    void callEnded() const;

    using CommitOutcome = RpcOutcome<google::firestore::v1::CommitResponse>;
    using GetOutcome = RpcOutcome<std::vector<google::firestore::v1::BatchGetDocumentsResponse>>;
    using QueryOutcome = RpcOutcome<std::vector<google::firestore::v1::RunQueryResponse>>;
    using CountOutcome = RpcOutcome<std::vector<google::firestore::v1::RunAggregationQueryResponse>>;

    // The writes as encoded Write messages, sent in one CommitRequest without being decoded again.
    // The outcome holds the commit time only: the write results are let go on gRPC's thread.
    [[nodiscard]] QFuture<CommitOutcome> commit(const std::vector<QByteArray> &writes, QString idToken) const;
    [[nodiscard]] QFuture<GetOutcome> batchGet(
        google::firestore::v1::BatchGetDocumentsRequest request, QString idToken) const;
    [[nodiscard]] QFuture<QueryOutcome> runQuery(google::firestore::v1::RunQueryRequest request, QString idToken) const;
    [[nodiscard]] QFuture<CountOutcome> runAggregation(
        google::firestore::v1::RunAggregationQueryRequest request, QString idToken) const;

private:
    template <typename Outcome, typename Request> struct Call;
    template <typename Outcome, typename Request> class ReadAll;
    // A prepared call, or none when the client is going (the future then holds "cancelled").
    template <typename Outcome, typename Request>
    [[nodiscard]] std::unique_ptr<Call<Outcome, Request>> begin(
        Request request, const QString &idToken, QFuture<Outcome> &future) const;
    // Hands the outcome to the Qt thread and lets the call go.
    template <typename Outcome, typename Request> void finish(std::unique_ptr<Call<Outcome, Request>> call) const;

    DatabaseName m_names;
    bool m_emulator = false;
    std::optional<Error> m_refusal;
    std::shared_ptr<google::firestore::v1::Firestore::Stub> m_stub;
    // Commits go as bytes: the request is the queued writes laid end to end.
    std::unique_ptr<grpc::TemplatedGenericStub<grpc::ByteBuffer, google::firestore::v1::CommitResponse>> m_commits;

    mutable std::mutex m_callsMutex;
    mutable std::condition_variable m_callsDone;
    mutable std::set<grpc::ClientContext *> m_running;
    mutable int m_calls = 0;
    mutable bool m_closing = false;
};

} // namespace ivra::firebase
