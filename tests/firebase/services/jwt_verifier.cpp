/*
 * Checks an RS256 token offline. verifyJwt splits it, decodes header and payload, has publicKey
 * build an RSA key from the matching JWKS entry, and has signatureMatches test the signature over
 * the first two parts as they were sent. The checks run in a fixed order, and the first that does
 * not hold is named in failure. OpenSSL objects sit in unique_ptr aliases, so an early return
 * frees what was made.
 */
#include "jwt_verifier.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <memory>

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Makes a deleter out of an OpenSSL free function, fixed at compile time, so it takes no room in
// the pointer. unique_ptr does not call it for null.
template <typename T, void (*release)(T *)> struct Releaser {
    void operator()(T *p) const { release(p); }
};
using Bignum = std::unique_ptr<BIGNUM, Releaser<BIGNUM, BN_free>>;
using ParamBuilder = std::unique_ptr<OSSL_PARAM_BLD, Releaser<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, Releaser<OSSL_PARAM, OSSL_PARAM_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Releaser<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using Key = std::unique_ptr<EVP_PKEY, Releaser<EVP_PKEY, EVP_PKEY_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, Releaser<EVP_MD_CTX, EVP_MD_CTX_free>>;

QByteArray fromBase64Url(const QString &text)
{
    return QByteArray::fromBase64(text.toLatin1(), kBase64Url);
}

// A JWK stores n and e as big-endian bytes, the order BN_bin2bn reads: "AQAB" decodes to 01 00 01,
// which is 65537.
Bignum bignum(const QString &base64Url)
{
    const QByteArray bytes = fromBase64Url(base64Url);
    return Bignum(BN_bin2bn(reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()), nullptr));
}

// The RSA public key the JWKS gives for kid; null when it names none.
Key publicKey(const QByteArray &jwks, const QString &kid)
{
    for (const QJsonValue entry : QJsonDocument::fromJson(jwks)["keys"].toArray()) {
        const QJsonObject jwk = entry.toObject();
        if (jwk["kid"].toString() != kid || jwk["kty"].toString() != "RSA")
            continue;
        const Bignum n = bignum(jwk["n"].toString());
        const Bignum e = bignum(jwk["e"].toString());
        const ParamBuilder builder(OSSL_PARAM_BLD_new());
        if (!n || !e || !builder || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get())
            || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()))
            return nullptr;
        // The builder holds only pointers to n and e until this call, so both must still be alive
        // here.
        const Params params(OSSL_PARAM_BLD_to_param(builder.get()));
        const KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
        EVP_PKEY *key = nullptr;
        if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1
            || EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
            return nullptr;
        return Key(key);
    }
    return nullptr;
}

bool signatureMatches(EVP_PKEY *key, const QByteArray &signedPart, const QByteArray &signature)
{
    const DigestContext context(EVP_MD_CTX_new());
    // OpenSSL answers 1 for a match, 0 for a mismatch and may answer below zero on an error, so
    // the result is compared with 1 and not used as a bool.
    return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
               size_t(signature.size()), reinterpret_cast<const unsigned char *>(signedPart.constData()),
               size_t(signedPart.size()))
        == 1;
}

} // namespace

VerifiedJwt verifyJwt(const QString &token, const QByteArray &jwks, qint64 nowSeconds)
{
    VerifiedJwt out;
    // Empty parts are kept: "a.b." has three and goes on to the signature check, while "a.b" has
    // two and is malformed.
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3) {
        out.failure = "malformed";
        return out;
    }
    out.header = QJsonDocument::fromJson(fromBase64Url(parts[0])).object();
    out.payload = QJsonDocument::fromJson(fromBase64Url(parts[1])).object();
    // The payload's exp is looked at only after the signature held. An exp equal to nowSeconds is
    // already expired, and a missing one reads as 0. Header and payload stay filled in when one of
    // these checks fails.
    if (out.header["alg"].toString() != "RS256")
        out.failure = "not RS256";
    else if (const Key key = publicKey(jwks, out.header["kid"].toString()); !key)
        out.failure = "unknown key";
    else if (!signatureMatches(key.get(), (parts[0] + u'.' + parts[1]).toLatin1(), fromBase64Url(parts[2])))
        out.failure = "bad signature";
    else if (out.payload["exp"].toInteger() <= nowSeconds)
        out.failure = "expired";
    return out;
}
