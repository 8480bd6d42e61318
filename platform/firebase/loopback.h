#pragma once

#include <QString>

namespace ivra::firebase {

// True for a host on this machine (localhost, 127.0.0.0/8, ::1). Requests carrying a sign-in
// token may go over plain HTTP only to such a host.
[[nodiscard]] bool isLoopbackHost(const QString &host);

} // namespace ivra::firebase
