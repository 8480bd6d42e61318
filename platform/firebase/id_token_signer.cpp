#include "id_token_signer.h"

#include "private_file.h"

#include <QFile>
#include <QMessageAuthenticationCode>

namespace ivra::firebase {

namespace {
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray sign(const QByteArray &key, const QByteArray &payload)
{
    return QMessageAuthenticationCode::hash(payload, key, QCryptographicHash::Sha256);
}
} // namespace

IdTokenSigner::IdTokenSigner(QString keyPath)
    : m_keyPath(std::move(keyPath))
{
}

Result<QByteArray> IdTokenSigner::key()
{
    if (!m_key.isEmpty())
        return m_key;
    if (QFile::exists(m_keyPath)) {
        auto stored = readPrivateFile(m_keyPath);
        if (stored && stored->size() == kKeyBytes)
            return m_key = *stored;
    }
    // No key yet, or a damaged one: a new key only invalidates tokens, which refresh anyway.
    QByteArray fresh = secureRandomBytes(kKeyBytes);
    if (auto written = writePrivateFile(m_keyPath, fresh); !written)
        return written.error();
    return m_key = fresh;
}

Result<QString> IdTokenSigner::mint(const QString &uid, qint64 expiryMillis)
{
    auto signingKey = key();
    if (!signingKey)
        return signingKey.error();
    // A random part keeps two tokens minted in the same millisecond apart.
    const QByteArray payload = uid.toUtf8() + ':' + QByteArray::number(expiryMillis) + ':'
        + secureRandomBytes(kNonceBytes).toBase64(kBase64Url);
    return QString::fromLatin1(payload.toBase64(kBase64Url) + '.' + sign(*signingKey, payload).toBase64(kBase64Url));
}

} // namespace ivra::firebase
