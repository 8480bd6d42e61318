#pragma once

#include <core/error.h>

#include <QByteArray>
#include <QString>

#include <memory>

struct evp_pkey_st;

namespace ivra::firebase {

// The public half of a signing key as a JSON Web Key wants it: base64url big-endian numbers.
struct PublicJwk {
    QString keyId; // RFC 7638 thumbprint, so the same key always has the same id
    QString modulus;
    QString exponent;
};

// An RSA key that signs with RS256 (PKCS #1 v1.5, SHA-256), on OpenSSL's libcrypto.
class SigningKey {
public:
    static constexpr int kBits = 2048;

    [[nodiscard]] static Result<SigningKey> generate();
    // Refuses anything but an RSA private key of at least kBits.
    [[nodiscard]] static Result<SigningKey> fromPem(const QByteArray &pem);

    // PKCS #8 PEM of the private key, for the owner-only key file and nowhere else.
    [[nodiscard]] Result<QByteArray> privatePem() const;
    [[nodiscard]] Result<PublicJwk> publicJwk() const;
    [[nodiscard]] Result<QByteArray> signRs256(const QByteArray &data) const;

private:
    struct Free {
        void operator()(evp_pkey_st *key) const;
    };
    using Handle = std::unique_ptr<evp_pkey_st, Free>;

    explicit SigningKey(Handle key);

    Handle m_key;
};

} // namespace ivra::firebase
