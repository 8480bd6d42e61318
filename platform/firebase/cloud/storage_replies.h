#pragma once

#include <firebase/storage.h>
#include <firebase/storage_metadata.h>

#include <core/error.h>
#include <core/value.h>

#include <QByteArray>

namespace ivra::firebase {

// What a refused or failed request means, in the codes of the platform's storage clients; the
// service's own message is cut to kMaxServiceMessageUnits.
[[nodiscard]] Error storageError(int status, const QByteArray &body, const QString &name);

// An object's metadata as the storage service describes it; numbers it cannot hold read as 0.
[[nodiscard]] FullMetadata metadataFrom(const Value &json);

} // namespace ivra::firebase
