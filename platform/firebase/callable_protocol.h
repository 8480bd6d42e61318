#pragma once

#include <core/error.h>
#include <core/value.h>

#include <QByteArray>

namespace ivra::firebase {

// The wire form of a callable function call: the request body {"data": ...}.
[[nodiscard]] QByteArray callableRequestBody(const Value &data);

// The outcome of a callable reply: {"result": ...} on success; {"error": {"status", "message",
// "details"}} becomes an Error with the status's lower-kebab code ("INVALID_ARGUMENT" ->
// "invalid-argument"); a reply that is neither fails with "internal", or with the code of the
// HTTP status when that is not 200. The server's message is cut to kMaxServiceMessageUnits.
[[nodiscard]] Result<Value> callableResult(int httpStatus, const QByteArray &body);

} // namespace ivra::firebase
