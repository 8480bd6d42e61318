/*
 * Sends commits, document reads, queries and aggregations to Firestore over gRPC and returns each
 * outcome as a QFuture. A call lives on the heap as a Call: begin sets it up, gRPC fills it on its
 * own threads, and finish passes the outcome to the future. One mutex guards the closing flag, the
 * number of calls and the contexts now running, which the destructor uses to cancel and wait. At
 * the end of a call stopped must come before finish, so that no freed context is left in the
 * running set.
 */
#include "firestore_client.h"

#include <firebase/service_bounds.h>

#include <core/text_cap.h>

#include <QPromise>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/channel_arguments.h>
#include <grpcpp/support/client_callback.h>

#include <chrono>

namespace ivra::firebase {

namespace v1 = google::firestore::v1;

namespace {

constexpr auto kServiceAddress = "firestore.googleapis.com:443";
// A call that hears nothing for this long fails "deadline-exceeded"; streams have no deadline.
constexpr auto kCallDeadline = std::chrono::seconds(30);

std::shared_ptr<grpc::Channel> openChannel(const std::optional<QUrl> &emulator)
{
    grpc::ChannelArguments arguments;
    // A service that comes back is found again within a second or two, not after gRPC's minutes.
    // The minimum backoff is left alone: gRPC also takes it as the time a connection has to finish
    // its handshake, and a slow network (or a busy server) needs more than a tenth of a second.
    arguments.SetInt(GRPC_ARG_INITIAL_RECONNECT_BACKOFF_MS, 100);
    arguments.SetInt(GRPC_ARG_MAX_RECONNECT_BACKOFF_MS, 1000);
    // The emulator is reached without encryption; any other target gets TLS below.
    if (emulator)
        return grpc::CreateCustomChannel(
            QStringLiteral("%1:%2").arg(emulator->host()).arg(emulator->port()).toStdString(),
            grpc::InsecureChannelCredentials(), arguments);
    return grpc::CreateCustomChannel(kServiceAddress, grpc::SslCredentials({}), arguments);
}

constexpr auto kCommitMethod = "/google.firestore.v1.Firestore/Commit";

// A CommitRequest as the service reads it: the database (field 1), then each write (field 2) as
// the bytes it was queued as.
grpc::ByteBuffer commitRequest(const std::string &database, const std::vector<QByteArray> &writes)
{
    std::string bytes;
    {
        // The inner block matters: the coded stream gives back the unused end of its buffer when
        // it is destroyed, so bytes has its true length only after the closing brace.
        google::protobuf::io::StringOutputStream out(&bytes);
        google::protobuf::io::CodedOutputStream coded(&out);
        using Wire = google::protobuf::internal::WireFormatLite;
        Wire::WriteString(v1::CommitRequest::kDatabaseFieldNumber, database, &coded);
        for (const QByteArray &write : writes) {
            // Tag, length and raw bytes are just how a nested message stands on the wire, so a
            // queued write is sent without being parsed again. A write of 300 bytes gets the
            // length bytes AC 02.
            coded.WriteTag(Wire::MakeTag(v1::CommitRequest::kWritesFieldNumber, Wire::WIRETYPE_LENGTH_DELIMITED));
            coded.WriteVarint32(uint32_t(write.size()));
            coded.WriteRaw(write.constData(), int(write.size()));
        }
    }
    // The slice copies the bytes, so the buffer does not depend on the local string.
    grpc::Slice slice(bytes);
    return grpc::ByteBuffer(&slice, 1);
}

} // namespace

Error errorFromStatus(const grpc::Status &status)
{
    static const std::map<grpc::StatusCode, QString> codes {
        { grpc::CANCELLED, QStringLiteral("cancelled") },
        { grpc::UNKNOWN, QStringLiteral("unknown") },
        { grpc::INVALID_ARGUMENT, QStringLiteral("invalid-argument") },
        { grpc::DEADLINE_EXCEEDED, QStringLiteral("deadline-exceeded") },
        { grpc::NOT_FOUND, QStringLiteral("not-found") },
        { grpc::ALREADY_EXISTS, QStringLiteral("already-exists") },
        { grpc::PERMISSION_DENIED, QStringLiteral("permission-denied") },
        { grpc::RESOURCE_EXHAUSTED, QStringLiteral("resource-exhausted") },
        { grpc::FAILED_PRECONDITION, QStringLiteral("failed-precondition") },
        { grpc::ABORTED, QStringLiteral("aborted") },
        { grpc::OUT_OF_RANGE, QStringLiteral("out-of-range") },
        { grpc::UNIMPLEMENTED, QStringLiteral("unimplemented") },
        { grpc::INTERNAL, QStringLiteral("internal") },
        { grpc::UNAVAILABLE, QStringLiteral("unavailable") },
        { grpc::DATA_LOSS, QStringLiteral("data-loss") },
        { grpc::UNAUTHENTICATED, QStringLiteral("unauthenticated") },
    };
    const auto it = codes.find(status.error_code());
    // A status missing from the table, OK included, reads as "unknown". The message is cut before
    // it is converted, so a huge one costs little. A UTF-16 unit takes at most three UTF-8 bytes,
    // so four bytes per unit are enough to fill the cap.
    return Error { it == codes.end() ? QStringLiteral("unknown") : it->second,
        capText(QString::fromStdString(status.error_message().substr(0, 4 * kMaxServiceMessageUnits)),
            kMaxServiceMessageUnits),
        {} };
}

bool isTransient(const grpc::StatusCode code)
{
    // The other codes count as final. After a missed deadline the outcome is open: the service may
    // have carried out a commit whose answer did not arrive in time.
    return code == grpc::UNAVAILABLE || code == grpc::DEADLINE_EXCEEDED;
}

FirestoreClient::FirestoreClient(const QString &projectId, std::optional<Result<QUrl>> emulator)
    : m_names(projectId)
    , m_emulator(emulator.has_value())
{
    // The outer test asks whether an emulator was named at all, the inner one whether its address
    // was accepted.
    if (emulator && !*emulator)
        m_refusal = emulator->error();
    std::optional<QUrl> target;
    if (emulator && *emulator)
        target = emulator->value();
    // A refused emulator gets no channel to the real service either: it is never reached by mistake.
    if (!m_refusal) {
        // Commits and reads share one channel. After a refusal both stubs stay null, and the call
        // methods use them without a test, so a refused client must not be asked for calls.
        const std::shared_ptr<grpc::Channel> channel = openChannel(target);
        m_stub = v1::Firestore::NewStub(channel);
        m_commits = std::make_unique<grpc::TemplatedGenericStub<grpc::ByteBuffer, v1::CommitResponse>>(channel);
    }
}

FirestoreClient::~FirestoreClient()
{
    // The flag is set under the same lock that started takes. A call is therefore either in
    // m_running and cancelled here, or it sees the flag and ends as cancelled by itself.
    std::unique_lock lock(m_callsMutex);
    m_closing = true;
    for (grpc::ClientContext *context : m_running)
        context->TryCancel();
    // Waiting releases the mutex, which stopped and callEnded need. It waits for the count and not
    // for m_running to empty, because finish still uses the client after the context has left the
    // set.
    m_callsDone.wait(lock, [this] { return m_calls == 0; });
}

void FirestoreClient::prepare(grpc::ClientContext &context, const QString &idToken) const
{
    // The emulator takes "owner" as an administrator's token.
    const QString token = m_emulator ? QStringLiteral("owner") : idToken;
    // Without a token the header is left out and the call goes unauthenticated.
    if (!token.isEmpty())
        context.AddMetadata("authorization", "Bearer " + token.toStdString());
    context.AddMetadata("google-cloud-resource-prefix", m_names.database().toStdString());
    // Percent-encoded because the value is read as a query string:
    // "projects/p1/databases/(default)" becomes projects%2Fp1%2Fdatabases%2F%28default%29.
    context.AddMetadata(
        "x-goog-request-params", "database=" + QUrl::toPercentEncoding(m_names.database()).toStdString());
}

void FirestoreClient::callAsked() const
{
    // Counted before started is asked, so the destructor also waits for a call that started turns
    // away.
    std::lock_guard lock(m_callsMutex);
    ++m_calls;
}

bool FirestoreClient::started(grpc::ClientContext *context) const
{
    std::lock_guard lock(m_callsMutex);
    if (m_closing)
        return false;
    m_running.insert(context);
    return true;
}

void FirestoreClient::stopped(grpc::ClientContext *context) const
{
    // Must run while the context still exists, or the destructor could cancel one that is already
    // freed.
    std::lock_guard lock(m_callsMutex);
    m_running.erase(context);
}

void FirestoreClient::callEnded() const
{
    std::lock_guard lock(m_callsMutex);
    // Notified with the lock held: the destructor cannot return before the lock is released, so
    // the condition variable still exists during the notification.
    if (--m_calls == 0)
        m_callsDone.notify_all();
}

// One call on gRPC's own threads: the context, the request and the outcome it fills, and the
// promise the Qt thread awaits. It is told the end once and then goes.
template <typename Outcome, typename Request> struct FirestoreClient::Call {
    // gRPC keeps the address of the context while the call runs, so a Call stays in one place on
    // the heap and only its owning pointer moves.
    grpc::ClientContext context;
    Request request;
    Outcome outcome;
    QPromise<Outcome> promise;
};

// Returns a call ready to start, or null when the client is closing. In that case the future has
// already finished with a cancelled status, so the caller just returns it.
template <typename Outcome, typename Request>
std::unique_ptr<FirestoreClient::Call<Outcome, Request>> FirestoreClient::begin(
    Request request, const QString &idToken, QFuture<Outcome> &future) const
{
    auto call = std::make_unique<Call<Outcome, Request>>();
    call->request = std::move(request);
    // Taken before anything can finish the call, since finish destroys the promise along with it.
    future = call->promise.future();
    call->promise.start();
    callAsked();
    if (!started(&call->context)) {
        call->outcome.status = grpc::Status(grpc::CANCELLED, "The document store closed.");
        finish(std::move(call));
        return nullptr;
    }
    prepare(call->context, idToken);
    // One fixed moment for the whole call: a ReadAll still receiving answers when the 30 seconds
    // are over ends as well.
    call->context.set_deadline(std::chrono::system_clock::now() + kCallDeadline);
    return call;
}

template <typename Outcome, typename Request>
void FirestoreClient::finish(std::unique_ptr<Call<Outcome, Request>> call) const
{
    // The result goes in before finish(), because a finished promise takes no more.
    call->promise.addResult(std::move(call->outcome));
    call->promise.finish();
    call.reset(); // the context goes before the call stops counting
    callEnded();
}

// A call with a stream of answers, read to its end.
template <typename Outcome, typename Request>
class FirestoreClient::ReadAll final : public grpc::ClientReadReactor<typename decltype(Outcome::value)::value_type> {
public:
    using Response = typename decltype(Outcome::value)::value_type;
    using Starter = void (v1::Firestore::Stub::async_interface::*)(
        grpc::ClientContext *, const Request *, grpc::ClientReadReactor<Response> *);

    static QFuture<Outcome> run(const FirestoreClient *client, Request request, const QString &idToken, Starter starter)
    {
        QFuture<Outcome> future;
        // The reader belongs to no one: it deletes itself in OnDone, which gRPC calls once after
        // the last read.
        if (auto call = client->begin<Outcome>(std::move(request), idToken, future))
            new ReadAll(client, std::move(call), starter);
        return future;
    }

    void OnReadDone(bool ok) override
    {
        if (!ok)
            return; // OnDone follows with the status
        m_call->outcome.value.push_back(std::move(m_response));
        // A moved-from message has no definite content, so it is cleared before it is filled
        // again. The next read is asked for only now, so there is one at a time and the answers
        // keep their order.
        m_response.Clear();
        this->StartRead(&m_response);
    }

    void OnDone(const grpc::Status &status) override
    {
        m_call->outcome.status = status;
        m_client->stopped(&m_call->context);
        // Deleting this object ends its members, so the client and the call are taken out first.
        // finish comes last because the client may be destroyed as soon as the call stops
        // counting.
        const FirestoreClient *client = m_client;
        auto call = std::move(m_call);
        delete this;
        client->finish(std::move(call));
    }

private:
    ReadAll(const FirestoreClient *client, std::unique_ptr<Call<Outcome, Request>> call, Starter starter)
        : m_client(client)
        , m_call(std::move(call))
    {
        (client->m_stub->async()->*starter)(&m_call->context, &m_call->request, this);
        this->StartRead(&m_response);
        // Nothing may follow this: once the call starts, gRPC can run OnDone on another thread and
        // delete the object.
        this->StartCall();
    }

    const FirestoreClient *m_client;
    std::unique_ptr<Call<Outcome, Request>> m_call;
    Response m_response;
};

QFuture<FirestoreClient::CommitOutcome> FirestoreClient::commit(
    const std::vector<QByteArray> &writes, QString idToken) const
{
    QFuture<CommitOutcome> future;
    auto call = begin<CommitOutcome>(commitRequest(m_names.database().toStdString(), writes), idToken, future);
    if (!call)
        return future;
    // The callback must be copyable, which a unique_ptr is not, so ownership passes as a bare
    // pointer and is taken back on the callback's first line.
    auto *held = call.release();
    m_commits->UnaryCall(
        &held->context, kCommitMethod, {}, &held->request, &held->outcome.value, [this, held](grpc::Status status) {
            std::unique_ptr<Call<CommitOutcome, grpc::ByteBuffer>> call(held);
            call->outcome.status = std::move(status);
            // A result per write (a batch holds hundreds) that the Qt thread would copy and never read.
            call->outcome.value.clear_write_results();
            stopped(&call->context);
            finish(std::move(call));
        });
    return future;
}

QFuture<FirestoreClient::GetOutcome> FirestoreClient::batchGet(
    v1::BatchGetDocumentsRequest request, QString idToken) const
{
    // This request names the database itself; the two query requests below go out with the parent
    // their caller set.
    request.set_database(m_names.database().toStdString());
    return ReadAll<GetOutcome, v1::BatchGetDocumentsRequest>::run(
        this, std::move(request), idToken, &v1::Firestore::Stub::async_interface::BatchGetDocuments);
}

QFuture<FirestoreClient::QueryOutcome> FirestoreClient::runQuery(v1::RunQueryRequest request, QString idToken) const
{
    return ReadAll<QueryOutcome, v1::RunQueryRequest>::run(
        this, std::move(request), idToken, &v1::Firestore::Stub::async_interface::RunQuery);
}

QFuture<FirestoreClient::CountOutcome> FirestoreClient::runAggregation(
    v1::RunAggregationQueryRequest request, QString idToken) const
{
    // The service answers an aggregation as a stream too, so it is read to its end like a query.
    return ReadAll<CountOutcome, v1::RunAggregationQueryRequest>::run(
        this, std::move(request), idToken, &v1::Firestore::Stub::async_interface::RunAggregationQuery);
}

} // namespace ivra::firebase
