/*
 * Wraps the cloud project's start-up, callable functions and file storage for callers that want
 * plain values. Apart from initFirebase(), which returns its error, failures collapse into an
 * empty map or an absent URL, so a caller cannot tell their causes apart. An upload derives its
 * content type from the path, sends the bytes and then asks for the download URL.
 */
#include "cloud_calls.h"

#include <firebase/firebase_app.h>
#include <firebase/functions.h>
#include <firebase/storage.h>

#include <QFileInfo>
#include <QMimeDatabase>
#include <backend/backend_log.h>

namespace ivra::backend {

namespace {

constexpr int kCloudCallTimeoutMs = 70000;

QString detailsText(const Value &details)
{
    return details.isNull() ? QStringLiteral("null") : details.toJsonText();
}

} // namespace

QCoro::Task<Result<void>> initFirebase()
{
    return firebase::FirebaseApp::initialize();
}

QCoro::Task<ValueMap> makeCloudCall(AppHandle app, QString callName, ValueMap input, const QObject *owner)
{
    // A closed app ends the call quietly, as a destroyed owner does.
    if (!app)
        co_return ValueMap();
    const firebase::HttpsCallable callable = app->functions(QString::fromLatin1(firebase::Functions::kDefaultRegion))
                                                 .httpsCallable(callName, { kCloudCallTimeoutMs });
    const Result<Value> result = co_await callable.call(Value(std::move(input)), owner);
    // Tested before the general failure so that a cancelled call is not logged as an error.
    if (!result && result.error().code == firebase::kCallCancelled)
        co_return ValueMap();
    if (!result) {
        const Error &error = result.error();
        log(lcBackend(),
            QStringLiteral("Cloud call error!\nCode: %1\nDetails: %2\nMessage: %3")
                .arg(error.code, detailsText(error.details), error.message));
        co_return ValueMap();
    }
    co_return result->toMap();
}

QString contentTypeForPath(const QString &path)
{
    // The suffix is what follows the last dot of the file name: "photos/me.jpg" gives "jpg" and so
    // "image/jpeg", while "photos/me" has none and returns early.
    const QFileInfo file(path);
    if (file.suffix().isEmpty())
        return {};
    // Matches by name alone, as no file need exist at a storage path. Several types can share an
    // extension; the first is taken.
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(file.fileName());
    return types.isEmpty() ? QString() : types.first().name();
}

QCoro::Task<std::optional<QString>> uploadData(AppHandle app, QString path, QByteArray data)
{
    if (!app)
        co_return std::nullopt;
    const firebase::StorageRef reference = app->storage().ref(path);
    const firebase::UploadTask upload = reference.putData(std::move(data), { contentTypeForPath(path), {} });
    const Result<firebase::TaskSnapshot> uploaded = co_await upload.result();
    // Having a snapshot is not enough: its state must also be success before the URL is requested.
    if (!uploaded || uploaded->state != firebase::TaskState::success)
        co_return std::nullopt;
    const Result<QString> url = co_await reference.getDownloadURL();
    if (!url)
        co_return std::nullopt;
    co_return *url;
}

} // namespace ivra::backend
