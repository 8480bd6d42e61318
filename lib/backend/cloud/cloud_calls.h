#pragma once

#include <backend/app_handle.h>

#include <core/error.h>
#include <core/value.h>

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QObject;

namespace ivra::backend {

// Outcome of a "processAcademicText" call, filled by the screen that makes it.
struct ProcessAcademicTextCloudFunctionCallResponse {
    bool success = false; // false when the call failed with a callable error
    std::optional<Value> data; // only on success
};

// Outcome of a solving call, filled by the screen that makes it.
struct SolveAcademicProblemFromImageCloudFunctionCallResponse {
    std::optional<QString> data; // absent when the call failed with a callable error
};

// Opens the cloud project from the host's configuration; awaited once at start-up.
[[nodiscard]] QCoro::Task<Result<void>> initFirebase();

// Calls one of app's callable functions (70 s) for the account features. Never fails: a failure
// is logged and, like a result that is not a map, gives the empty map. With an owner, the call
// ends (quietly) when the owner is destroyed.
[[nodiscard]] QCoro::Task<ValueMap> makeCloudCall(
    AppHandle app, QString callName, ValueMap input, const QObject *owner = nullptr);

// Stores the bytes at the path of app's storage with the content type of its extension; the
// download URL, or absent when the app is closed or the upload or the URL read failed.
[[nodiscard]] QCoro::Task<std::optional<QString>> uploadData(AppHandle app, QString path, QByteArray data);

// The content type uploadData sends for a path: empty without an extension or a known type.
[[nodiscard]] QString contentTypeForPath(const QString &path);

} // namespace ivra::backend
