#pragma once

#include <core/value.h>

#include <QByteArray>

#include <optional>

namespace ivra::firebase {

// Order-preserving binary keys: comparing two keys byte by byte (as SQLite compares blobs)
// gives the store's order of the values: null < booleans < numbers < timestamps < strings <
// bytes < references < geo points < arrays < maps; numbers by numeric value whatever their
// kind (3 and 3.0 get the same key), NaN first; strings and bytes by their UTF-8 bytes;
// references id by id. No key is the prefix of another, so keys can be concatenated into
// tuple keys and inverted for descending order.
void appendValueKey(QByteArray &out, const Value &value);
[[nodiscard]] QByteArray valueKey(const Value &value);

// Flips the bytes from `from` on: the order of those keys is reversed.
void invertKey(QByteArray &key, qsizetype from = 0);

// The smallest key above every key that starts with `prefix`; absent when there is none.
[[nodiscard]] std::optional<QByteArray> keySuccessor(QByteArray prefix);

} // namespace ivra::firebase
