#pragma once

#include <core/error.h>

#include <QUrl>

#include <optional>

namespace ivra::firebase {

inline constexpr auto kAuthEmulatorVariable = "FIREBASE_AUTH_EMULATOR_HOST";
inline constexpr auto kStorageEmulatorVariable = "FIREBASE_STORAGE_EMULATOR_HOST";
inline constexpr auto kFirestoreEmulatorVariable = "FIRESTORE_EMULATOR_HOST";

// The emulator one of the platform's variables names ("127.0.0.1:9099"), as an http:// base
// URL: none when the variable is unset. A host that is not this machine is refused (logged) and
// the service is then unavailable: tokens never travel unencrypted, and the real service is not
// reached by mistake.
[[nodiscard]] std::optional<Result<QUrl>> emulatorBaseUrl(const char *variable);

} // namespace ivra::firebase
