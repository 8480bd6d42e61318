#pragma once

#include <core/value.h>

#include <QByteArray>

#include <optional>

namespace ivra::firebase {

// How the first schema stored a document's fields: UTF-8 JSON with integers apart from doubles
// (3.0 is written "3.0") and the kinds JSON lacks as one-member objects tagged "$t" (timestamp
// micros), "$g" ([lat, lng]), "$r" (path), "$b" (Base64), "$d" ("NaN", "Infinity",
// "-Infinity"); a map that would look like a tag is wrapped as {"$m": map}. Read only to convert
// such a database on open. Absent when the text is not such a document.
[[nodiscard]] std::optional<ValueMap> decodeJsonDocument(const QByteArray &json);

} // namespace ivra::firebase
