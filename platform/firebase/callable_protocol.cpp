/*
 * Builds the JSON body of a callable request and turns the HTTP answer into a value or an Error.
 * The body is looked at before the HTTP status: an error object in it wins even over a 200, then a
 * status other than 200 decides, and only a 200 with a JSON object can yield a result.
 */
#include "callable_protocol.h"

#include <firebase/service_bounds.h>

#include <core/text_cap.h>

#include <QStringList>

namespace ivra::firebase {

namespace {

// The canonical status names a callable error may carry.
const QStringList kStatusNames = {
    QStringLiteral("CANCELLED"),
    QStringLiteral("UNKNOWN"),
    QStringLiteral("INVALID_ARGUMENT"),
    QStringLiteral("DEADLINE_EXCEEDED"),
    QStringLiteral("NOT_FOUND"),
    QStringLiteral("ALREADY_EXISTS"),
    QStringLiteral("PERMISSION_DENIED"),
    QStringLiteral("UNAUTHENTICATED"),
    QStringLiteral("RESOURCE_EXHAUSTED"),
    QStringLiteral("FAILED_PRECONDITION"),
    QStringLiteral("ABORTED"),
    QStringLiteral("OUT_OF_RANGE"),
    QStringLiteral("UNIMPLEMENTED"),
    QStringLiteral("INTERNAL"),
    QStringLiteral("UNAVAILABLE"),
    QStringLiteral("DATA_LOSS"),
};

// The name must match the list exactly, so an unknown or empty one cannot pass through as a
// made-up code: "NOT_FOUND" gives "not-found", but "not_found" gives "internal".
QString codeForStatusName(const QString &status)
{
    if (!kStatusNames.contains(status))
        return QStringLiteral("internal");
    return status.toLower().replace(u'_', u'-');
}

// Used when the body holds no error object; 500 and other unlisted statuses take the default.
QString codeForHttpStatus(int status)
{
    switch (status) {
    case 400:
        return QStringLiteral("invalid-argument");
    case 401:
        return QStringLiteral("unauthenticated");
    case 403:
        return QStringLiteral("permission-denied");
    case 404:
        return QStringLiteral("not-found");
    case 409:
        return QStringLiteral("aborted");
    case 429:
        return QStringLiteral("resource-exhausted");
    case 499:
        return QStringLiteral("cancelled");
    case 501:
        return QStringLiteral("unimplemented");
    case 503:
        return QStringLiteral("unavailable");
    case 504:
        return QStringLiteral("deadline-exceeded");
    default:
        return QStringLiteral("internal");
    }
}

} // namespace

QByteArray callableRequestBody(const Value &data)
{
    return Value(ValueMap { { "data", data } }).toJsonText().toUtf8();
}

Result<Value> callableResult(int httpStatus, const QByteArray &body)
{
    const std::optional<Value> reply = Value::parseJson(body);
    // An "error" member that is not a map does not count, and such a reply is judged by its HTTP
    // status below.
    if (reply && reply->isMap() && (*reply)["error"].isMap()) {
        const Value error = (*reply)["error"];
        const QString code = codeForStatusName(error["status"].toString());
        QString message = capText(error["message"].toString(), kMaxServiceMessageUnits);
        if (message.isEmpty())
            message = code;
        return Error { code, message, error["details"] };
    }
    if (httpStatus != 200) {
        const QString code = codeForHttpStatus(httpStatus);
        return Error { code, QStringLiteral("The function answered with HTTP status %1.").arg(httpStatus), {} };
    }
    if (!reply || !reply->isMap())
        return Error { QStringLiteral("internal"), QStringLiteral("Response is not valid JSON object."), {} };
    const ValueMap &members = reply->toMap();
    // The pointer tells a missing member from one that is present with a null value.
    if (const Value *result = members.find(QStringLiteral("result")))
        return *result;
    return Error { QStringLiteral("internal"), QStringLiteral("Response is missing data field."), {} };
}

} // namespace ivra::firebase
