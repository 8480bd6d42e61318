#pragma once

#include <core/error.h>
#include <core/value.h>

#include <QByteArray>

namespace ivra::firebase {

// A document's fields as UTF-8 JSON that keeps every kind the store holds: integers apart from
// doubles (3.0 stays a double), microsecond timestamps, geo points, references, bytes and the
// non-finite doubles. Those kinds are one-member objects tagged "$t", "$g", "$r", "$b", "$d";
// a map that would look like a tag is wrapped as {"$m": map}. Field-value sentinels are
// resolved before anything is encoded.
[[nodiscard]] QByteArray encodeDocument(const ValueMap &data);
// Fails with "data-loss" when the text is not such a document.
[[nodiscard]] Result<ValueMap> decodeDocument(const QByteArray &json);

} // namespace ivra::firebase
