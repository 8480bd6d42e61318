/*
 * Makes random sign-in nonces and the hex SHA-256 digests of text.
 */
#include "sign_in_nonce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <cstring>

namespace ivra::backend {

QString generateNonce(int length)
{
    const QLatin1StringView alphabet(kNonceAlphabet, qsizetype(std::strlen(kNonceAlphabet)));
    QRandomGenerator *random = QRandomGenerator::system();
    QString nonce;
    nonce.reserve(length);
    // bounded(n) gives 0 to n - 1, so each index is valid and each character equally likely. A
    // length of 0 gives an empty nonce.
    for (int i = 0; i < length; ++i)
        nonce.append(alphabet.at(random->bounded(int(alphabet.size()))));
    return nonce;
}

QString sha256ofString(const QString &input)
{
    return QString::fromLatin1(QCryptographicHash::hash(input.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace ivra::backend
