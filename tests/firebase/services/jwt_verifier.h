#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Checks an ID token as a server would, with libcrypto and nothing from the code under test:
// three base64url parts, alg RS256, a kid the JWKS names, a valid signature, not expired.
struct VerifiedJwt {
    QString failure; // empty when the token is good
    QJsonObject header;
    QJsonObject payload;
};

[[nodiscard]] VerifiedJwt verifyJwt(const QString &token, const QByteArray &jwks, qint64 nowSeconds);
