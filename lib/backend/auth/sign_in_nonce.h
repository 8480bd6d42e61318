#pragma once

#include <QString>

namespace ivra::backend {

// The alphabet of Apple sign-in nonces (it has no upper-case W).
inline constexpr auto kNonceAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
inline constexpr int kNonceLength = 32;

// A nonce drawn from the system's secure random source: the account service accepts a sign-in
// only with the raw nonce whose hash the provider signed, so it must not be guessable.
[[nodiscard]] QString generateNonce(int length = kNonceLength);

// SHA-256 of the text's UTF-8 bytes as lower-case hex.
[[nodiscard]] QString sha256ofString(const QString &input);

} // namespace ivra::backend
