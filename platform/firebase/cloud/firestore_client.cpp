#include "firestore_client.h"

#include <QtConcurrent/QtConcurrentRun>

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/channel_arguments.h>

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
    if (emulator)
        return grpc::CreateCustomChannel(
            QStringLiteral("%1:%2").arg(emulator->host()).arg(emulator->port()).toStdString(),
            grpc::InsecureChannelCredentials(), arguments);
    return grpc::CreateCustomChannel(kServiceAddress, grpc::SslCredentials({}), arguments);
}

// Runs a server-streaming call to its end, keeping every message.
template <typename Response, typename Reader> grpc::Status readAll(Reader reader, std::vector<Response> &out)
{
    Response response;
    while (reader->Read(&response))
        out.push_back(std::move(response));
    return reader->Finish();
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
    return Error { it == codes.end() ? QStringLiteral("unknown") : it->second,
        QString::fromStdString(status.error_message()), {} };
}

bool isTransient(const grpc::StatusCode code)
{
    return code == grpc::UNAVAILABLE || code == grpc::DEADLINE_EXCEEDED;
}

FirestoreClient::FirestoreClient(const QString &projectId, std::optional<Result<QUrl>> emulator)
    : m_names(projectId)
    , m_emulator(emulator.has_value())
{
    if (emulator && !*emulator)
        m_refusal = emulator->error();
    std::optional<QUrl> target;
    if (emulator && *emulator)
        target = emulator->value();
    // A refused emulator gets no channel to the real service either: it is never reached by mistake.
    if (!m_refusal)
        m_stub = v1::Firestore::NewStub(openChannel(target));
}

FirestoreClient::~FirestoreClient()
{
    std::unique_lock lock(m_callsMutex);
    m_closing = true;
    for (grpc::ClientContext *context : m_running)
        context->TryCancel();
    m_callsDone.wait(lock, [this] { return m_calls == 0; });
}

void FirestoreClient::prepare(grpc::ClientContext &context, const QString &idToken) const
{
    // The emulator takes "owner" as an administrator's token.
    const QString token = m_emulator ? QStringLiteral("owner") : idToken;
    if (!token.isEmpty())
        context.AddMetadata("authorization", "Bearer " + token.toStdString());
    context.AddMetadata("google-cloud-resource-prefix", m_names.database().toStdString());
    context.AddMetadata(
        "x-goog-request-params", "database=" + QUrl::toPercentEncoding(m_names.database()).toStdString());
}

void FirestoreClient::callAsked() const
{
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
    std::lock_guard lock(m_callsMutex);
    m_running.erase(context);
}

void FirestoreClient::callEnded() const
{
    std::lock_guard lock(m_callsMutex);
    if (--m_calls == 0)
        m_callsDone.notify_all();
}

// Runs call(stub, context, outcome) on the pool with a prepared context and the call deadline.
template <typename Outcome, typename Call> QFuture<Outcome> FirestoreClient::run(QString idToken, Call call) const
{
    callAsked();
    return QtConcurrent::run([this, idToken = std::move(idToken), call = std::move(call)] {
        Outcome outcome;
        {
            grpc::ClientContext context;
            if (started(&context)) {
                prepare(context, idToken);
                context.set_deadline(std::chrono::system_clock::now() + kCallDeadline);
                outcome.status = call(*m_stub, context, outcome.value);
                stopped(&context);
            } else {
                outcome.status = grpc::Status(grpc::CANCELLED, "The document store closed.");
            }
        }
        callEnded();
        return outcome;
    });
}

QFuture<FirestoreClient::CommitOutcome> FirestoreClient::commit(v1::CommitRequest request, QString idToken) const
{
    request.set_database(m_names.database().toStdString());
    return run<CommitOutcome>(std::move(idToken),
        [request = std::move(request)](v1::Firestore::Stub &stub, grpc::ClientContext &context,
            v1::CommitResponse &out) { return stub.Commit(&context, request, &out); });
}

QFuture<FirestoreClient::GetOutcome> FirestoreClient::batchGet(
    v1::BatchGetDocumentsRequest request, QString idToken) const
{
    request.set_database(m_names.database().toStdString());
    return run<GetOutcome>(std::move(idToken),
        [request = std::move(request)](v1::Firestore::Stub &stub, grpc::ClientContext &context, auto &out) {
            return readAll(stub.BatchGetDocuments(&context, request), out);
        });
}

QFuture<FirestoreClient::QueryOutcome> FirestoreClient::runQuery(v1::RunQueryRequest request, QString idToken) const
{
    return run<QueryOutcome>(std::move(idToken),
        [request = std::move(request)](v1::Firestore::Stub &stub, grpc::ClientContext &context, auto &out) {
            return readAll(stub.RunQuery(&context, request), out);
        });
}

QFuture<FirestoreClient::CountOutcome> FirestoreClient::runAggregation(
    v1::RunAggregationQueryRequest request, QString idToken) const
{
    return run<CountOutcome>(std::move(idToken),
        [request = std::move(request)](v1::Firestore::Stub &stub, grpc::ClientContext &context, auto &out) {
            return readAll(stub.RunAggregationQuery(&context, request), out);
        });
}

} // namespace ivra::firebase
