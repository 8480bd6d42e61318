#pragma once

#include <core/error.h>

#include <QString>

namespace ivra::backend {

// The text shown for a failed sign-in.
[[nodiscard]] QString authErrorText(const Error &error);

} // namespace ivra::backend
