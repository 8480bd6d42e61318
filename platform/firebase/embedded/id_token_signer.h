#pragma once

#include "signing_key.h"

#include <core/error.h>

#include <QString>

#include <optional>

namespace ivra::firebase {

// What an ID token says about its user; times in seconds since the epoch.
struct IdTokenClaims {
    QString uid;
    QString email;
    bool emailVerified = false;
    QString signInProvider;
    qint64 authTime = 0;
    qint64 issuedAt = 0;
    qint64 expiresAt = 0;
};

// Mints the embedded accounts' ID tokens as RS256 JWTs shaped like the cloud's, so a functions
// server reads the same claims. The RSA key of this install is made on first use and kept in an
// owner-only PEM file; its public half is published beside it as a JWKS file for servers.
class IdTokenSigner {
public:
    static constexpr auto kKeyFileName = "auth_token_key.pem";
    static constexpr auto kJwksFileName = "auth_token_jwks.json";

    IdTokenSigner(const QString &projectDir, QString projectId);

    // The issuer the cloud's tokens name, which server libraries check along with the audience.
    [[nodiscard]] static QString issuer(const QString &projectId);

    [[nodiscard]] Result<QString> mint(const IdTokenClaims &claims);

private:
    [[nodiscard]] Result<const SigningKey *> key();
    [[nodiscard]] Result<SigningKey> loadOrCreateKey() const;
    void publish(const PublicJwk &jwk) const;

    QString m_keyPath;
    QString m_jwksPath;
    QString m_projectId;
    std::optional<SigningKey> m_key;
    QString m_keyId;
};

} // namespace ivra::firebase
