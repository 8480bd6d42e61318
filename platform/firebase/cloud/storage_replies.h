#pragma once

#include <firebase/storage.h>
#include <firebase/storage_metadata.h>

#include <core/error.h>
#include <core/value.h>

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace ivra::firebase {

// What a refused or failed request means, in the codes of the platform's storage clients; the
// service's own message is cut to kMaxServiceMessageUnits.
[[nodiscard]] Error storageError(int status, const QByteArray &body, const QString &name);

// An object's metadata as the storage service describes it; numbers it cannot hold read as 0.
[[nodiscard]] FullMetadata metadataFrom(const Value &json);

// The object's download URL from its metadata reply: the object's URL with its first download
// token; none when the reply names no token.
[[nodiscard]] std::optional<QUrl> downloadUrlFrom(const QUrl &object, const QByteArray &body);

// One page of a folder's listing: the names of its objects and the next page's token (empty on
// the last page); none when the reply is not JSON.
struct ListedPage {
    QStringList names;
    QString nextPageToken;
};
[[nodiscard]] std::optional<ListedPage> listedPageFrom(const QByteArray &body);

} // namespace ivra::firebase
