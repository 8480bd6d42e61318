/*
 * Builds signed JWTs from a set of claims. mint() asks key() for the signing key; the first
 * successful call loads the PEM file or generates a key, writes the JWKS file and caches the key
 * with its id in the object, so later calls go straight to signing. A failed attempt leaves the
 * cache empty and the next call tries again. key() has to run before m_keyId is read, since that
 * is where the id is set.
 */
#include "id_token_signer.h"

#include <firebase/base64_url.h>

#include <firebase/private_file.h>

#include <QFile>
#include <QSaveFile>

#include <firebase/firebase_log.h>
#include <nlohmann/json.hpp>

namespace ivra::firebase {

namespace {

using Json = nlohmann::ordered_json;

QByteArray base64UrlJson(const Json &json)
{
    return QByteArray::fromStdString(json.dump()).toBase64(kBase64Url);
}

QByteArray jwksText(const PublicJwk &jwk)
{
    const Json key = {
        { "kty", "RSA" },
        { "alg", "RS256" },
        { "use", "sig" },
        { "kid", jwk.keyId.toStdString() },
        { "n", jwk.modulus.toStdString() },
        { "e", jwk.exponent.toStdString() },
    };
    // The same key gives the same bytes here, since ordered_json keeps the members as listed;
    // publish() relies on that when it compares whole files.
    return QByteArray::fromStdString(Json { { "keys", Json::array({ key }) } }.dump(2)) + '\n';
}

// The claims in the order and shape of the cloud's tokens.
Json payloadOf(const IdTokenClaims &claims, const QString &projectId)
{
    const std::string uid = claims.uid.toStdString();
    const std::string email = claims.email.toStdString();
    // Json::array is spelled out for the address so that a single value still becomes a
    // one-element array.
    return Json {
        { "iss", IdTokenSigner::issuer(projectId).toStdString() },
        { "aud", projectId.toStdString() },
        { "auth_time", claims.authTime },
        { "user_id", uid },
        { "sub", uid },
        { "iat", claims.issuedAt },
        { "exp", claims.expiresAt },
        { "email", email },
        { "email_verified", claims.emailVerified },
        { "firebase",
            Json {
                { "identities", Json { { "email", Json::array({ email }) } } },
                { "sign_in_provider", claims.signInProvider.toStdString() },
            } },
    };
}

} // namespace

IdTokenSigner::IdTokenSigner(const QString &projectDir, QString projectId)
    : m_keyPath(projectDir + u'/' + QLatin1String(kKeyFileName))
    , m_jwksPath(projectDir + u'/' + QLatin1String(kJwksFileName))
    , m_projectId(std::move(projectId))
{
}

QString IdTokenSigner::issuer(const QString &projectId)
{
    return QStringLiteral("https://securetoken.google.com/") + projectId;
}

Result<SigningKey> IdTokenSigner::loadOrCreateKey() const
{
    if (QFile::exists(m_keyPath)) {
        const auto stored = readPrivateFile(m_keyPath);
        // A file that cannot be read and a PEM that is refused take the same path: key holds the
        // error, it is logged, and a new key is written to the same file.
        auto key = stored ? SigningKey::fromPem(*stored) : Result<SigningKey>(stored.error());
        if (key)
            return key;
        log(lcFirebase(), QStringLiteral("The ID token key in %1 is unreadable; making a new one").arg(m_keyPath));
    }
    // A new key only invalidates tokens already out, and those are refreshed anyway.
    auto fresh = SigningKey::generate();
    if (!fresh)
        return fresh;
    const auto pem = fresh->privatePem();
    if (!pem)
        return pem.error();
    // The key is handed out only once it is stored, so no token is signed with a key that the next
    // start could not load.
    if (auto written = writePrivateFile(m_keyPath, *pem); !written)
        return written.error();
    return fresh;
}

void IdTokenSigner::publish(const PublicJwk &jwk) const
{
    const QByteArray text = jwksText(jwk);
    QFile current(m_jwksPath);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text)
        return;
    // A server that cannot read the keys refuses the tokens, but the app itself still works.
    QSaveFile file(m_jwksPath);
    // QSaveFile writes a temporary file and puts it in place at commit(), so a reader finds either
    // the old key set or the new one, not half of it.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        log(lcFirebase(),
            QStringLiteral("The ID token keys could not be published to %1: %2").arg(m_jwksPath, file.errorString()));
}

Result<const SigningKey *> IdTokenSigner::key()
{
    // The pointer leads into m_key, so it is valid only as long as this object.
    if (m_key)
        return &*m_key;
    auto loaded = loadOrCreateKey();
    if (!loaded)
        return loaded.error();
    const auto jwk = loaded->publicJwk();
    if (!jwk)
        return jwk.error();
    publish(*jwk);
    m_keyId = jwk->keyId;
    // Filled last: the early return above can then rely on m_keyId being set and the key having
    // gone through publish().
    m_key.emplace(std::move(*loaded));
    return &*m_key;
}

Result<QString> IdTokenSigner::mint(const IdTokenClaims &claims)
{
    const auto signingKey = key();
    if (!signingKey)
        return signingKey.error();
    const Json header = { { "alg", "RS256" }, { "kid", m_keyId.toStdString() }, { "typ", "JWT" } };
    // The signature covers exactly this text, header and payload joined by a dot, so the same
    // bytes must go into the token.
    const QByteArray signingInput = base64UrlJson(header) + '.' + base64UrlJson(payloadOf(claims, m_projectId));
    const auto signature = (*signingKey)->signRs256(signingInput);
    if (!signature)
        return signature.error();
    return QString::fromLatin1(signingInput + '.' + signature->toBase64(kBase64Url));
}

} // namespace ivra::firebase
