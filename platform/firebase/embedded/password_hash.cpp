/*
 * Derives a 32-byte hash from a password and a random 16-byte salt, and checks a password by
 * deriving again with the stored salt and iteration count.
 */
#include "password_hash.h"

#include <firebase/private_file.h>

#include <QPasswordDigestor>

namespace ivra::firebase {

namespace {
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, kHashBytes);
}
} // namespace

PasswordHash PasswordHash::create(const QString &password, int iterations)
{
    PasswordHash result;
    result.salt = secureRandomBytes(kSaltBytes);
    result.iterations = iterations;
    result.hash = derive(password, result.salt, iterations);
    return result;
}

bool PasswordHash::matches(const QString &password) const
{
    // A default-constructed hash has zero iterations and so matches no password, not even an empty
    // one.
    return iterations > 0 && constantTimeEquals(derive(password, salt, iterations), hash);
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // A differing bit stays set: 0x41 ^ 0x43 leaves 0x02, which later equal bytes cannot clear.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace ivra::firebase
