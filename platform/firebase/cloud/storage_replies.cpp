/*
 * Translates the storage service's HTTP failures and JSON replies into the app's own types,
 * without sending requests or keeping state. A body that does not parse is never fatal: the error
 * text falls back to the bare status, and the download URL and the listing come back as none.
 */
#include "storage_replies.h"

#include <firebase/service_bounds.h>

#include <core/text_cap.h>

#include <QUrlQuery>

#include <limits>

namespace ivra::firebase {

Error storageError(int status, const QByteArray &body, const QString &name)
{
    // These three statuses are decided without reading the body; the service's own message is used
    // only for the rest.
    if (status == 401)
        return Error { codes::kUnauthenticated,
            QStringLiteral("User is not authenticated, please authenticate and try again."), {} };
    if (status == 403)
        return Error { QStringLiteral("unauthorized"),
            QStringLiteral("User does not have permission to access \"%1\".").arg(name), {} };
    if (status == 404)
        return objectNotFoundError(name);
    // A body that is not JSON or has no error message leaves the text empty, so a 503 then reads
    // "The storage service answered HTTP 503."
    const std::optional<Value> parsed = Value::parseJson(body);
    const QString message = parsed ? (*parsed)["error"]["message"].toString() : QString();
    return Error { QStringLiteral("unknown"),
        message.isEmpty() ? QStringLiteral("The storage service answered HTTP %1.").arg(status)
                          : capText(message, kMaxServiceMessageUnits),
        {} };
}

FullMetadata metadataFrom(const Value &json)
{
    FullMetadata metadata;
    metadata.bucket = json["bucket"].toString();
    metadata.fullPath = json["name"].toString();
    // The part after the last slash: "photos/2024/a.jpg" gives "a.jpg". A path without a slash is
    // kept whole, and one ending in a slash gives an empty name.
    metadata.name = metadata.fullPath.section(u'/', -1);
    const Value size = json["size"];
    metadata.size = boundedWholeNumber(size, 0, std::numeric_limits<qint64>::max(), 0);
    metadata.contentType = json["contentType"].toString();
    const Value custom = json["metadata"];
    for (const auto &[key, value] : custom.toMap())
        metadata.customMetadata.insert(key, value.toString());
    // A missing or unreadable time becomes a default Timestamp, so one bad field does not cost the
    // caller the other metadata.
    metadata.timeCreated = Timestamp::fromIsoString(json["timeCreated"].toString()).value_or(Timestamp {});
    metadata.updated = Timestamp::fromIsoString(json["updated"].toString()).value_or(Timestamp {});
    metadata.md5Hash = json["md5Hash"].toString();
    return metadata;
}

std::optional<QUrl> downloadUrlFrom(const QUrl &object, const QByteArray &body)
{
    const std::optional<Value> parsed = Value::parseJson(body);
    // The service lists tokens separated by commas, so "t1,t2" gives "t1".
    const QString token = parsed ? (*parsed)["downloadTokens"].toString().section(u',', 0, 0) : QString();
    if (token.isEmpty())
        return std::nullopt;
    QUrl url = object;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("alt"), QStringLiteral("media"));
    query.addQueryItem(QStringLiteral("token"), token);
    // Replaces any query the object's URL already had. alt=media asks for the content; without it
    // the service answers with the metadata.
    url.setQuery(query);
    return url;
}

std::optional<ListedPage> listedPageFrom(const QByteArray &body)
{
    const std::optional<Value> listed = Value::parseJson(body);
    if (!listed)
        return std::nullopt;
    ListedPage page;
    // Held: the list of a temporary would be gone before the loop reads it.
    const Value items = (*listed)["items"];
    for (const Value &item : items.toList())
        page.names << item["name"].toString();
    page.nextPageToken = (*listed)["nextPageToken"].toString();
    return page;
}

} // namespace ivra::firebase
