#pragma once

#include <core/error.h>

#include <QString>

namespace ivra::backend {

// The text shown for a failed sign-in.
[[nodiscard]] QString authErrorText(const Error &error);

// Whether error says a service could not be reached (no answer, a stalled or refused host)
// rather than what it answered.
[[nodiscard]] bool isUnreachedService(const Error &error);
// What the student is told then, in the interface language: the service, not their internet.
[[nodiscard]] QString unreachedServiceText();

} // namespace ivra::backend
