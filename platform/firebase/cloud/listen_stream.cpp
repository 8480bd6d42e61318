#include "listen_stream.h"

#include <firebase/service_bounds.h>

#include <QMetaObject>
#include <QPointer>

#include <mutex>

namespace ivra::firebase {

namespace v1 = google::firestore::v1;

// Hands what gRPC's threads report to the Qt thread, until the receiver closes it: a report
// never reaches an object being destroyed.
class Mailbox {
public:
    explicit Mailbox(QObject *receiver)
        : m_receiver(receiver)
    {
    }
    void post(std::function<void()> fn)
    {
        std::lock_guard lock(m_mutex);
        if (m_receiver)
            QMetaObject::invokeMethod(m_receiver, std::move(fn), Qt::QueuedConnection);
    }
    void close()
    {
        std::lock_guard lock(m_mutex);
        m_receiver = nullptr;
    }

private:
    std::mutex m_mutex;
    QObject *m_receiver;
};

// The Listen call on gRPC's threads: writes the one request, reads until the end, reports both
// through the mailbox and deletes itself when done. The client waits for it when it goes.
class ListenStream::Call final : public grpc::ClientBidiReactor<v1::ListenRequest, v1::ListenResponse> {
public:
    // Starts the call unless the client is going.
    static void start(const FirestoreClient *client, std::shared_ptr<grpc::ClientContext> context,
        v1::ListenRequest request, std::shared_ptr<Mailbox> mailbox, QPointer<ListenStream> owner, quint64 generation)
    {
        client->callAsked();
        if (!client->started(context.get())) {
            client->callEnded();
            return;
        }
        new Call(client, std::move(context), std::move(request), std::move(mailbox), std::move(owner), generation);
    }

private:
    Call(const FirestoreClient *client, std::shared_ptr<grpc::ClientContext> context, v1::ListenRequest request,
        std::shared_ptr<Mailbox> mailbox, QPointer<ListenStream> owner, quint64 generation)
        : m_client(client)
        , m_context(std::move(context))
        , m_request(std::move(request))
        , m_mailbox(std::move(mailbox))
        , m_owner(std::move(owner))
        , m_generation(generation)
    {
        m_client->stub()->async()->Listen(m_context.get(), this);
        StartWrite(&m_request);
        StartRead(&m_response);
        StartCall();
    }

public:
    void OnReadDone(bool ok) override
    {
        if (!ok)
            return; // OnDone follows with the status
        m_mailbox->post([owner = m_owner, generation = m_generation, response = m_response] {
            if (owner)
                owner->received(generation, response);
        });
        StartRead(&m_response);
    }

    void OnDone(const grpc::Status &status) override
    {
        m_mailbox->post([owner = m_owner, generation = m_generation, status] {
            if (owner)
                owner->ended(generation, status);
        });
        const FirestoreClient *client = m_client;
        client->stopped(m_context.get());
        delete this;
        client->callEnded();
    }

private:
    const FirestoreClient *m_client;
    std::shared_ptr<grpc::ClientContext> m_context;
    v1::ListenRequest m_request;
    v1::ListenResponse m_response;
    std::shared_ptr<Mailbox> m_mailbox;
    QPointer<ListenStream> m_owner; // read on the Qt thread only
    quint64 m_generation;
};

namespace {

// Tells a listener of the stream from a copy of it: the listener may destroy the stream, and
// with it the listener it was called through. Nothing of the stream is touched afterwards.
template <typename Listener, typename... Args> void tell(const Listener &listener, const Args &...args)
{
    if (const Listener copy = listener)
        copy(args...);
}

} // namespace

ListenStream::ListenStream(
    std::shared_ptr<const FirestoreClient> client, v1::Target target, TokenSource token, QObject *parent)
    : QObject(parent)
    , m_client(std::move(client))
    , m_target(std::move(target))
    , m_token(std::move(token))
    , m_mailbox(std::make_shared<Mailbox>(this))
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &Timer::timeout, this, [this] { open(); });
}

ListenStream::~ListenStream()
{
    m_mailbox->close();
    cancelCall();
}

void ListenStream::start()
{
    // From the event loop: a refusal reaches the listeners after they listen.
    QMetaObject::invokeMethod(
        this, [this] { open(); }, Qt::QueuedConnection);
}

void ListenStream::cancelCall()
{
    if (m_context)
        m_context->TryCancel();
    m_context.reset();
}

QCoro::Task<> ListenStream::open()
{
    const quint64 generation = ++m_generation;
    QPointer<ListenStream> self(this);
    if (m_client->refusal()) {
        fail(*m_client->refusal());
        co_return;
    }
    const Result<QString> token = co_await m_token();
    if (!self || generation != m_generation || m_failed)
        co_return;
    if (!token) {
        // No token now (a refresh that could not reach the service): try again later.
        retryLater();
        co_return;
    }
    v1::ListenRequest request;
    request.set_database(m_client->names().database().toStdString());
    *request.mutable_add_target() = m_target;
    request.mutable_add_target()->set_target_id(1);
    if (!m_resumeToken.empty())
        request.mutable_add_target()->set_resume_token(m_resumeToken);
    else
        m_documents.clear(); // everything comes again
    m_current = false;
    m_context = std::make_shared<grpc::ClientContext>();
    m_client->prepare(*m_context, *token);
    Call::start(m_client.get(), m_context, std::move(request), m_mailbox, self, generation);
}

void ListenStream::received(quint64 generation, const v1::ListenResponse &response)
{
    if (generation != m_generation || m_failed)
        return;
    switch (response.response_type_case()) {
    case v1::ListenResponse::kTargetChange: {
        const v1::TargetChange &change = response.target_change();
        if (!change.resume_token().empty())
            m_resumeToken = change.resume_token();
        switch (change.target_change_type()) {
        case v1::TargetChange::NO_CHANGE:
            // Without target ids: everything the service sent so far is one consistent state.
            if (change.target_ids().empty() && m_current) {
                m_retryMs = kFirstRetryMs;
                tell(onSnapshot, m_documents, boundedMicros(change.read_time().seconds(), change.read_time().nanos()));
            }
            break;
        case v1::TargetChange::CURRENT:
            m_current = true;
            break;
        case v1::TargetChange::RESET:
            m_documents.clear();
            m_current = false;
            break;
        case v1::TargetChange::REMOVE:
            fail(errorFromStatus(grpc::Status(grpc::StatusCode(change.cause().code()), change.cause().message())));
            break;
        default:
            break;
        }
        break;
    }
    case v1::ListenResponse::kDocumentChange: {
        const v1::DocumentChange &change = response.document_change();
        if (!change.target_ids().empty())
            m_documents[change.document().name()] = change.document();
        else if (!change.removed_target_ids().empty())
            m_documents.erase(change.document().name());
        break;
    }
    case v1::ListenResponse::kDocumentDelete:
        m_documents.erase(response.document_delete().document());
        break;
    case v1::ListenResponse::kDocumentRemove:
        m_documents.erase(response.document_remove().document());
        break;
    case v1::ListenResponse::kFilter:
        // The service counts otherwise than we do: start over without the resume token.
        if (qsizetype(m_documents.size()) != response.filter().count()) {
            m_resumeToken.clear();
            cancelCall();
            open();
        }
        break;
    default:
        break;
    }
}

void ListenStream::ended(quint64 generation, const grpc::Status &status)
{
    if (generation != m_generation || m_failed)
        return;
    m_context.reset();
    switch (status.error_code()) {
    case grpc::INVALID_ARGUMENT:
    case grpc::PERMISSION_DENIED:
    case grpc::NOT_FOUND:
    case grpc::FAILED_PRECONDITION:
    case grpc::UNIMPLEMENTED:
        fail(errorFromStatus(status));
        return;
    default:
        break;
    }
    // Last: the listener may let the stream go when told.
    retryLater();
    tell(onBroken);
}

void ListenStream::retryLater()
{
    m_retry.start(m_retryMs);
    m_retryMs = std::min(m_retryMs * 2, kLastRetryMs);
}

void ListenStream::fail(Error error)
{
    m_failed = true;
    m_retry.stop();
    cancelCall();
    tell(onFailed, error);
}

} // namespace ivra::firebase
