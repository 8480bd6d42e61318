#pragma once

#include <core/value.h>

#include <QStringList>

#include <optional>

namespace ivra::firebase {

// A dotted field path ("a.b" is b inside the map a) as its names; absent when a name is empty.
[[nodiscard]] std::optional<QStringList> splitFieldPath(const QString &path);

// The value at a path, null when a step is missing or not a map.
[[nodiscard]] const Value *findField(const ValueMap &data, const QStringList &path);

} // namespace ivra::firebase
