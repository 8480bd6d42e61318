#pragma once

#include <core/value.h>

#include <QString>

#include <google/firestore/v1/document.pb.h>

namespace ivra::firebase {

// Values as the document service carries them. `documentsRoot` is
// "projects/<project>/databases/(default)/documents": a reference is stored under it, and read
// back to its path only when it lies under it (another database's reference keeps its full name).
// Field-value sentinels are not values: the writes take them out first (null if one slips in).
[[nodiscard]] google::firestore::v1::Value toProtoValue(const Value &value, const QString &documentsRoot);
[[nodiscard]] Value fromProtoValue(const google::firestore::v1::Value &value, const QString &documentsRoot);

[[nodiscard]] ValueMap fromProtoFields(
    const google::protobuf::Map<std::string, google::firestore::v1::Value> &fields, const QString &documentsRoot);

} // namespace ivra::firebase
