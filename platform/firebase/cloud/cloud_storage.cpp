/*
 * Turns storage calls into REST requests and their replies into results. The public methods start
 * free coroutines, which build an address from the CloudStorage, pass it through exchange, where
 * the token is added and failures are sorted, and then parse the body. Uploads split by size into
 * one multipart request or a resumable session, and report through a shared UploadTask state
 * instead of a returned task. The coroutines hold the storage by QPointer, because it can be
 * destroyed while they wait; one that needs it again after a wait checks it first.
 */
#include "cloud_storage.h"

#include "rest_request.h"
#include "storage_replies.h"

#include <firebase/auth.h>
#include <firebase/ready_task.h>

#include <core/resume_later.h>

namespace ivra::firebase {

namespace {

// Has no trailing slash, as bucketUrl appends "/v0/b/" straight to it; an emulator base has to
// follow the same form.
const QString kRealHost = QStringLiteral("https://firebasestorage.googleapis.com");

using RawHeaders = QList<std::pair<QByteArray, QByteArray>>;

// No answer at all: the screens say the service cannot be reached.
Error unreachable(const Error &cause)
{
    // The cause's message is kept but its code is replaced, so callers can test for the one code.
    // A refused emulator address ends up here too, through authorized.
    return Error { codes::kUnavailable, cause.message, {} };
}

// The JSON that describes an object being uploaded. Unset fields are left out rather than sent
// empty, and custom entries are nested under their own key, for example
// {"name":"a/b.png","contentType":"image/png","metadata":{"k":"v"}}.
QByteArray uploadMetadata(const QString &name, const SettableMetadata &settable)
{
    ValueMap body { { "name", name } };
    if (!settable.contentType.isEmpty())
        body.insert(QStringLiteral("contentType"), settable.contentType);
    if (!settable.customMetadata.isEmpty()) {
        ValueMap custom;
        for (auto it = settable.customMetadata.begin(); it != settable.customMetadata.end(); ++it)
            custom.insert(it.key(), it.value());
        body.insert(QStringLiteral("metadata"), Value(std::move(custom)));
    }
    return Value(std::move(body)).toJsonText().toUtf8();
}

QByteArray contentTypeOf(const SettableMetadata &settable)
{
    return settable.contentType.isEmpty() ? QByteArrayLiteral("application/octet-stream")
                                          : settable.contentType.toUtf8();
}

// Built outside the coroutines: GCC 12 miscompiles braced lists inside one.
RawHeaders multipartHeaders(const QByteArray &boundary)
{
    return { { "X-Goog-Upload-Protocol", "multipart" }, { "Content-Type", "multipart/related; boundary=" + boundary } };
}

// Two content types travel here: the X-Goog-Upload one describes the object to come, while the
// plain Content-Type describes this request's own JSON body.
RawHeaders resumableStartHeaders(qint64 size, const QByteArray &contentType)
{
    return { { "X-Goog-Upload-Protocol", "resumable" }, { "X-Goog-Upload-Command", "start" },
        { "X-Goog-Upload-Header-Content-Length", QByteArray::number(size) },
        { "X-Goog-Upload-Header-Content-Type", contentType }, { "Content-Type", "application/json; charset=utf-8" } };
}

// The offset is the number of bytes sent before this piece. The piece marked last also finalizes
// the upload, and its reply is the one read for the object's metadata.
RawHeaders pieceHeaders(bool last, qint64 offset)
{
    return { { "X-Goog-Upload-Command", last ? "upload, finalize" : "upload" },
        { "X-Goog-Upload-Offset", QByteArray::number(offset) } };
}

const QByteArray kGet = QByteArrayLiteral("GET");
const QByteArray kPost = QByteArrayLiteral("POST");
const QByteArray kDeleteVerb = QByteArrayLiteral("DELETE");

// The request with the signed-in user's token, when someone is signed in.
QCoro::Task<Result<QNetworkRequest>> authorized(QPointer<Auth> auth, Result<QUrl> url)
{
    if (!url)
        co_return unreachable(url.error());
    QNetworkRequest request(*url);
    // With nobody signed in, or the Auth object gone, the request goes out without an
    // Authorization header and the service decides. A token that cannot be had fails the request
    // before anything is sent, with the token's own error.
    if (auth && auth->currentUser()) {
        const Result<QString> token = co_await auth->getIdToken(false);
        if (!token)
            co_return token.error();
        request.setRawHeader("Authorization", "Firebase " + token->toUtf8());
    }
    co_return request;
}

// One request of the protocol; its answer when it is a success (2xx), else the failure it is.
QCoro::Task<Result<RestReply>> exchange(
    QPointer<Auth> auth, Result<QUrl> url, QByteArray method, RawHeaders headers, QByteArray body, QString name)
{
    // The parameters are taken by value so that they live in the coroutine's frame across both
    // waits. A success here also proves that url held an address, which callers rely on when they
    // dereference their own copy afterwards.
    Result<QNetworkRequest> request = co_await authorized(auth, std::move(url));
    if (!request)
        co_return request.error();
    for (const auto &[key, value] : headers)
        request->setRawHeader(key, value);
    const Result<RestReply> reply = co_await sendRest(method, *request, body);
    if (!reply)
        co_return unreachable(reply.error());
    if (reply->status < 200 || reply->status > 299)
        co_return storageError(reply->status, reply->body, name);
    co_return *reply;
}

// Passes a failed exchange through unchanged, and reports a 2xx reply whose body is not a JSON
// object as "unknown" instead of returning empty metadata.
Result<FullMetadata> metadataReply(const Result<RestReply> &reply)
{
    if (!reply)
        return reply.error();
    const std::optional<Value> parsed = Value::parseJson(reply->body);
    if (!parsed || !parsed->isMap())
        return Error { QStringLiteral("unknown"), QStringLiteral("The storage service answered no metadata."), {} };
    return metadataFrom(*parsed);
}

// Needs no check of storage after the wait, because it is used just to build the request, before
// the first suspension.
QCoro::Task<Result<FullMetadata>> multipartUpload(
    QPointer<CloudStorage> storage, QString name, QByteArray data, SettableMetadata settable)
{
    // The same boundary must stand in the body and in the Content-Type header, so both take it
    // from here. The body is two parts, the JSON metadata and then the raw bytes under their own
    // type, closed by the boundary with "--" on both sides.
    const QByteArray boundary = "ivra-" + QByteArray::number(qHash(data) ^ quintptr(&data), 16);
    QByteArray body = "--" + boundary + "\r\nContent-Type: application/json; charset=utf-8\r\n\r\n"
        + uploadMetadata(name, settable) + "\r\n--" + boundary + "\r\nContent-Type: " + contentTypeOf(settable)
        + "\r\n\r\n";
    body += data;
    body += "\r\n--" + boundary + "--";
    const Result<RestReply> reply
        = co_await exchange(storage->auth(), storage->uploadUrl(name), kPost, multipartHeaders(boundary), body, name);
    co_return metadataReply(reply);
}

// Opens a session with the metadata and size, then sends the data in order, one piece at a time,
// each waiting for the answer to the one before. The first failure ends the upload; no piece is
// retried.
QCoro::Task<Result<FullMetadata>> resumableUpload(QPointer<CloudStorage> storage, QString name, QByteArray data,
    SettableMetadata settable, std::shared_ptr<UploadTask::State> state)
{
    const Result<RestReply> started = co_await exchange(storage->auth(), storage->uploadUrl(name), kPost,
        resumableStartHeaders(data.size(), contentTypeOf(settable)), uploadMetadata(name, settable), name);
    if (!started)
        co_return started.error();
    if (!storage)
        co_return storageClosedError();
    const QUrl session = QUrl::fromEncoded(started->header("X-Goog-Upload-URL"), QUrl::StrictMode);
    // Each piece carries the user's token, so a session address on another scheme or host than the
    // upload address is refused. Dereferencing uploadUrl is fine here: the start request could not
    // have succeeded without a valid address.
    if (!session.isValid() || session.scheme() != storage->uploadUrl(name)->scheme()
        || session.host() != storage->uploadUrl(name)->host())
        co_return Error { QStringLiteral("unknown"), QStringLiteral("The storage service gave no upload address."),
            {} };
    qint64 offset = 0;
    while (true) {
        if (!storage)
            co_return storageClosedError();
        // With 1 MiB pieces, 5 MiB + 1 byte goes as five full pieces and a sixth of 1 byte at
        // offset 5242880. At exactly 6 MiB the sixth full piece reaches the end and is already the
        // last, so no empty piece follows.
        const qint64 n = qMin(CloudStorage::kChunkBytes, data.size() - offset);
        const bool last = offset + n >= data.size();
        const Result<RestReply> sent = co_await exchange(
            storage->auth(), Result<QUrl>(session), kPost, pieceHeaders(last, offset), data.mid(offset, n), name);
        if (!sent)
            co_return sent.error();
        offset += n;
        if (last)
            co_return metadataReply(sent);
        // Progress is announced after a piece was accepted. The last piece returns above instead,
        // and runUpload reports the full count when it finishes the task.
        state->snapshot.bytesTransferred = offset;
        state->events.add(state->snapshot);
    }
}

QCoro::Task<> runUpload(QPointer<CloudStorage> storage, QString name, QByteArray data, SettableMetadata settable,
    std::shared_ptr<UploadTask::State> state)
{
    // Listeners attached right after putData hear every event, a failure at once included.
    co_await NextEventLoopTurn {};
    if (!storage)
        co_return state->finish(Result<TaskSnapshot>(storageClosedError()));
    // Read before data is moved into the upload below.
    const qint64 total = data.size();
    // Not a conditional expression: GCC 12 mishandles co_await inside one.
    std::optional<Result<FullMetadata>> stored;
    // An upload of exactly the threshold still goes in one request.
    if (total > CloudStorage::kResumableThreshold)
        stored.emplace(co_await resumableUpload(storage, name, std::move(data), std::move(settable), state));
    else
        stored.emplace(co_await multipartUpload(storage, name, std::move(data), std::move(settable)));
    if (!*stored)
        co_return state->finish(Result<TaskSnapshot>(stored->error()));
    // Starts from the running snapshot to keep totalBytes. The transferred count has to be set
    // here, since a multipart upload never updates it and a resumable one leaves out its last
    // piece.
    TaskSnapshot done = state->snapshot;
    done.bytesTransferred = total;
    done.state = TaskState::success;
    done.metadata = **stored;
    state->finish(done);
}

QCoro::Task<Result<QString>> fetchDownloadUrl(QPointer<CloudStorage> storage, QString name)
{
    const Result<QUrl> object = storage->objectUrl(name);
    const Result<RestReply> reply = co_await exchange(storage->auth(), object, kGet, RawHeaders(), QByteArray(), name);
    if (!reply)
        co_return reply.error();
    // The object's address is dereferenced after the reply was checked: a bad address would have
    // come back as a failed reply.
    const std::optional<QUrl> url = downloadUrlFrom(*object, reply->body);
    if (!url)
        co_return Error { QStringLiteral("no-download-url"),
            QStringLiteral("The object \"%1\" has no download URL.").arg(name), {} };
    co_return url->toString(QUrl::FullyEncoded);
}

QCoro::Task<Result<QByteArray>> fetchData(QPointer<CloudStorage> storage, QString name, qint64 maxSize)
{
    Result<QUrl> url = storage->objectUrl(name);
    // The same address without this query answers the object's metadata, as fetchMetadata uses it;
    // with it the reply body is the content itself.
    if (url)
        url->setQuery(QStringLiteral("alt=media"));
    const Result<RestReply> reply = co_await exchange(storage->auth(), url, kGet, RawHeaders(), QByteArray(), name);
    if (!reply)
        co_return reply.error();
    // An object of exactly maxSize bytes passes.
    if (reply->body.size() > maxSize)
        co_return Error { QStringLiteral("out-of-range"),
            QStringLiteral("The object is %1 bytes, more than the allowed %2.").arg(reply->body.size()).arg(maxSize),
            {} };
    co_return reply->body;
}

QCoro::Task<Result<FullMetadata>> fetchMetadata(QPointer<CloudStorage> storage, QString name)
{
    co_return metadataReply(
        co_await exchange(storage->auth(), storage->objectUrl(name), kGet, RawHeaders(), QByteArray(), name));
}

QCoro::Task<Result<void>> deleteObject(QPointer<CloudStorage> storage, QString name)
{
    const Result<RestReply> reply
        = co_await exchange(storage->auth(), storage->objectUrl(name), kDeleteVerb, RawHeaders(), QByteArray(), name);
    if (!reply)
        co_return reply.error();
    co_return Result<void>();
}

// Lists the folder a page at a time and deletes what it names; the service has no folder delete.
QCoro::Task<Result<void>> deleteFolder(QPointer<CloudStorage> storage, QString folder)
{
    QString pageToken;
    // The first round has an empty token, for which listUrl leaves the parameter out; later rounds
    // pass on the token of the page before. An empty next token ends the loop, as does the storage
    // being destroyed, which the final return tells apart.
    do {
        Result<QUrl> url = storage->listUrl(folder, pageToken);
        const Result<RestReply> reply
            = co_await exchange(storage->auth(), std::move(url), kGet, RawHeaders(), QByteArray(), folder);
        if (!reply)
            co_return reply.error();
        const std::optional<ListedPage> listed = listedPageFrom(reply->body);
        if (!listed)
            co_return Error { QStringLiteral("unknown"), QStringLiteral("The storage service's list was not JSON."),
                {} };
        for (const QString &object : listed->names) {
            // Checked for every object, as each deletion is a wait during which the storage may
            // go, and deleteObject dereferences it at once.
            if (!storage)
                co_return storageClosedError();
            const Result<void> removed = co_await deleteObject(storage, object);
            // An object that is already gone counts as deleted. Any other failure stops the work,
            // leaving the objects already deleted gone and the rest in place.
            if (!removed && removed.error().code != QStringLiteral("object-not-found"))
                co_return removed.error();
        }
        // A service that hands back the page it was asked for would be listed for ever.
        if (!listed->nextPageToken.isEmpty() && listed->nextPageToken == pageToken)
            co_return Error { QStringLiteral("unknown"),
                QStringLiteral("The storage service's list repeated its page."), {} };
        pageToken = listed->nextPageToken;
    } while (!pageToken.isEmpty() && storage);
    co_return storage ? Result<void>() : Result<void>(storageClosedError());
}

} // namespace

CloudStorage::CloudStorage(QString bucket, Auth *auth, std::optional<Result<QUrl>> emulator, QObject *parent)
    : Storage(std::move(bucket), parent)
    , m_auth(auth)
    , m_emulator(std::move(emulator))
{
}

// An absent emulator means the real host. A configured one that was refused yields its error, so
// requests fail rather than quietly reaching the real service.
Result<QUrl> CloudStorage::bucketUrl() const
{
    if (m_emulator && !*m_emulator)
        return m_emulator->error();
    const QString base = m_emulator ? (**m_emulator).toString() : kRealHost;
    return QUrl::fromEncoded(
        (base + QStringLiteral("/v0/b/")).toUtf8() + QUrl::toPercentEncoding(bucket()) + "/o", QUrl::StrictMode);
}

// The name becomes a single path segment: "a/b.png" ends the address as "/o/a%2Fb.png". Strict
// parsing of the encoded form keeps that %2F from being read as a separator.
Result<QUrl> CloudStorage::objectUrl(const QString &name) const
{
    const Result<QUrl> base = bucketUrl();
    if (!base)
        return base;
    return QUrl::fromEncoded(base->toEncoded() + '/' + QUrl::toPercentEncoding(name), QUrl::StrictMode);
}

Result<QUrl> CloudStorage::uploadUrl(const QString &name) const
{
    Result<QUrl> url = bucketUrl();
    if (url)
        url->setQuery(QByteArray("name=") + QUrl::toPercentEncoding(name), QUrl::StrictMode);
    return url;
}

// Returns before anything is sent. The coroutine's task is dropped on purpose of reporting through
// state, which it shares with the returned UploadTask, so the outcome can be delivered even if
// this storage is destroyed.
UploadTask CloudStorage::startUpload(const QString &name, QByteArray data, SettableMetadata metadata)
{
    auto state = std::make_shared<UploadTask::State>();
    state->snapshot.totalBytes = data.size();
    runUpload(QPointer<CloudStorage>(this), name, std::move(data), std::move(metadata), state);
    return UploadTask(state);
}

// The name arrives by reference, which might not outlive a suspension; the free coroutine takes
// its own copy. The methods below forward for the same reason.
QCoro::Task<Result<QString>> CloudStorage::downloadUrl(const QString &name)
{
    return fetchDownloadUrl(this, name);
}

QCoro::Task<Result<QByteArray>> CloudStorage::data(const QString &name, qint64 maxSize)
{
    return fetchData(this, name, maxSize);
}

QCoro::Task<Result<FullMetadata>> CloudStorage::metadata(const QString &name)
{
    return fetchMetadata(this, name);
}

// Unlike removeFolder, this reports an object that does not exist as the error the service gave.
QCoro::Task<Result<void>> CloudStorage::remove(const QString &name)
{
    return deleteObject(this, name);
}

QCoro::Task<Result<void>> CloudStorage::removeFolder(const QString &folder)
{
    return deleteFolder(this, folder);
}

Result<QUrl> CloudStorage::listUrl(const QString &folder, const QString &pageToken) const
{
    Result<QUrl> url = bucketUrl();
    if (!url)
        return url;
    // The added slash keeps the match to the folder itself: "maps" asks for the prefix "maps%2F",
    // which leaves "maps2/x" out. The folder is therefore given without a trailing slash. Both
    // values are percent-encoded, so an "&" or "=" inside them cannot split the query.
    QByteArray query = QByteArray("prefix=") + QUrl::toPercentEncoding(folder + u'/');
    if (!pageToken.isEmpty())
        query += QByteArray("&pageToken=") + QUrl::toPercentEncoding(pageToken);
    url->setQuery(query, QUrl::StrictMode);
    return url;
}

} // namespace ivra::firebase
