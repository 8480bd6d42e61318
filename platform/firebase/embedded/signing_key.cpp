/*
 * Wraps an OpenSSL RSA key: makes or parses one, writes it as PEM, signs with it and exports its
 * public numbers. generate() and fromPem() are the ways to obtain a SigningKey, and both check for
 * null first, so the other methods can use m_key without a test. OpenSSL objects sit in unique_ptr
 * types that free them on every return path, and a failed libcrypto call becomes an Error carrying
 * its reason.
 */
#include "signing_key.h"

#include <firebase/base64_url.h>

#include <QCryptographicHash>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace ivra::firebase {

namespace {

// The free function is a template argument, so the deleter has no state and a pointer can be made
// from the raw object alone.
template <typename T, void (*release)(T *)> struct Releaser {
    void operator()(T *p) const { release(p); }
};
using Bio = std::unique_ptr<BIO, Releaser<BIO, BIO_free_all>>;
using Bignum = std::unique_ptr<BIGNUM, Releaser<BIGNUM, BN_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, Releaser<EVP_MD_CTX, EVP_MD_CTX_free>>;

Error internalError(const QString &message)
{
    return Error { QStringLiteral("internal"), message, {} };
}

// libcrypto's own reason for the last failure; its texts never carry key material.
Error cryptoError(const char *what)
{
    char reason[256] = {};
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    // Drops whatever is left in this thread's error queue, so a later failure does not report a
    // reason from this one.
    ERR_clear_error();
    return internalError(QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLatin1(reason));
}

QString base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(kBase64Url));
}

Result<QString> rsaNumber(EVP_PKEY *key, const char *name)
{
    // Must start as null: EVP_PKEY_get_bn_param then allocates the number, and this function owns
    // it.
    BIGNUM *raw = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &raw) != 1)
        return cryptoError("Cannot read the public key");
    const Bignum number(raw);
    // BN_num_bytes is the shortest length, so no leading zero byte is encoded. The exponent 65537
    // gives the bytes 01 00 01 and the text AQAB.
    QByteArray bytes(BN_num_bytes(number.get()), Qt::Uninitialized);
    BN_bn2bin(number.get(), reinterpret_cast<unsigned char *>(bytes.data()));
    return base64Url(bytes);
}

} // namespace

void SigningKey::Free::operator()(evp_pkey_st *key) const
{
    EVP_PKEY_free(key);
}

SigningKey::SigningKey(Handle key)
    : m_key(std::move(key))
{
}

Result<SigningKey> SigningKey::generate()
{
    Handle key(EVP_RSA_gen(kBits));
    if (!key)
        return cryptoError("Cannot make a signing key");
    return SigningKey(std::move(key));
}

Result<SigningKey> SigningKey::fromPem(const QByteArray &pem)
{
    // The BIO reads from pem's own memory without copying it, so pem has to outlive it.
    const Bio in(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    Handle key(in ? PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key)
        return cryptoError("Cannot read the signing key");
    if (!EVP_PKEY_is_a(key.get(), "RSA") || EVP_PKEY_get_bits(key.get()) < kBits)
        return internalError(QStringLiteral("The signing key is not a large enough RSA key"));
    return SigningKey(std::move(key));
}

Result<QByteArray> SigningKey::privatePem() const
{
    // Secure memory is wiped when the buffer is freed.
    const Bio out(BIO_new(BIO_s_secmem()));
    if (!out || PEM_write_bio_PrivateKey(out.get(), m_key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return cryptoError("Cannot write the signing key");
    char *data = nullptr;
    const long size = BIO_get_mem_data(out.get(), &data);
    // data points into the BIO's buffer, so the bytes are copied before out frees it.
    return QByteArray(data, qsizetype(size));
}

Result<PublicJwk> SigningKey::publicJwk() const
{
    auto modulus = rsaNumber(m_key.get(), OSSL_PKEY_PARAM_RSA_N);
    if (!modulus)
        return modulus.error();
    auto exponent = rsaNumber(m_key.get(), OSSL_PKEY_PARAM_RSA_E);
    if (!exponent)
        return exponent.error();
    // RFC 7638: the required members in lexicographic order, no white space.
    const QString canonical = QStringLiteral(R"({"e":"%1","kty":"RSA","n":"%2"})").arg(*exponent, *modulus);
    // The hash is taken over this exact text: another member order or a single space would give
    // the same key a different id.
    const QString keyId = base64Url(QCryptographicHash::hash(canonical.toLatin1(), QCryptographicHash::Sha256));
    return PublicJwk { keyId, *modulus, *exponent };
}

Result<QByteArray> SigningKey::signRs256(const QByteArray &data) const
{
    const DigestContext context(EVP_MD_CTX_new());
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    size_t size = 0;
    // RSA keys default to PKCS #1 v1.5 padding, which RS256 needs, so no padding is set. The first
    // EVP_DigestSign has no output buffer and only reports the space needed, 256 bytes for a
    // 2048-bit key.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, m_key.get()) != 1
        || EVP_DigestSign(context.get(), nullptr, &size, bytes, size_t(data.size())) != 1)
        return cryptoError("Cannot sign");
    QByteArray signature(qsizetype(size), Qt::Uninitialized);
    if (EVP_DigestSign(
            context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size, bytes, size_t(data.size()))
        != 1)
        return cryptoError("Cannot sign");
    // The second call stores the length really written in size.
    signature.resize(qsizetype(size));
    return signature;
}

} // namespace ivra::firebase
