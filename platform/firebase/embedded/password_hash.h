#pragma once

#include <QByteArray>
#include <QString>

namespace ivra::firebase {

// A salted PBKDF2-HMAC-SHA256 password hash. The iteration count is kept with each hash so a
// changed setting never locks existing accounts out.
struct PasswordHash {
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;

    // Slow on purpose (hundreds of milliseconds at full strength): call it off the UI thread.
    [[nodiscard]] static PasswordHash create(const QString &password, int iterations);
    [[nodiscard]] bool matches(const QString &password) const;
};

// Compares without an early exit, so the time taken tells nothing about where bytes differ.
[[nodiscard]] bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

} // namespace ivra::firebase
