#pragma once

#include <core/error.h>

#include <QByteArray>
#include <QString>

namespace ivra::firebase {

// Mints the opaque ID tokens of the embedded accounts: the uid and expiry, signed with
// HMAC-SHA256 (with a random part) under a random key of this install kept in an owner-only file.
class IdTokenSigner {
public:
    explicit IdTokenSigner(QString keyPath);

    [[nodiscard]] Result<QString> mint(const QString &uid, qint64 expiryMillis);

private:
    [[nodiscard]] Result<QByteArray> key();

    QString m_keyPath;
    QByteArray m_key;
};

} // namespace ivra::firebase
