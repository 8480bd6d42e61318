#include "jwt_verifier.h"
#include "services_fixture.h"

#include <firebase/embedded/embedded_auth.h>
#include <firebase/embedded/id_token_signer.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <sys/stat.h>

using namespace ivra;
using namespace ivra::firebase;

namespace {

const QString kProject = QStringLiteral("ivraai-test");
const QString kTokenEmail = QStringLiteral("lina@example.com");
const QString kTokenPassword = QStringLiteral("secret-pw1");

class IdTokenTest : public ServicesTest {
protected:
    std::unique_ptr<EmbeddedAuth> openAuth(const QString &dir)
    {
        auto auth = std::make_unique<EmbeddedAuth>(dir, kProject);
        auth->setPasswordHashIterations(10);
        return auth;
    }
    std::unique_ptr<EmbeddedAuth> openAuth() { return openAuth(dataDir()); }

    QString signUp(EmbeddedAuth &auth)
    {
        auto user = await(auth.createUserWithEmailAndPassword(kTokenEmail, kTokenPassword));
        EXPECT_TRUE(user.ok()) << user.error().toString().toStdString();
        return user ? user->uid : QString();
    }

    QString token(EmbeddedAuth &auth)
    {
        auto token = await(auth.getIdToken());
        EXPECT_TRUE(token.ok());
        return token ? *token : QString();
    }

    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    [[nodiscard]] QByteArray jwks(const QString &dir) const
    {
        return bytesOf(dir + u'/' + QLatin1String(IdTokenSigner::kJwksFileName));
    }
    [[nodiscard]] QByteArray privateKey() const { return bytesOf(path(IdTokenSigner::kKeyFileName)); }
    [[nodiscard]] static qint64 nowSeconds() { return ivra::clock().nowMicros() / 1000000; }

    [[nodiscard]] VerifiedJwt verify(const QString &token) const
    {
        return verifyJwt(token, jwks(dataDir()), nowSeconds());
    }
};

QString base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString base64UrlJson(const QJsonObject &object)
{
    return base64Url(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

TEST_F(IdTokenTest, ATokenNamesTheSignedInUserAndVerifiesWithThePublishedKey)
{
    auto auth = openAuth();
    const QString uid = signUp(*auth);
    const qint64 signedInAt = nowSeconds();
    m_clock->advance(90 * 1000);
    const QString idToken = *await(auth->getIdToken(true));

    const VerifiedJwt jwt = verify(idToken);
    ASSERT_EQ(jwt.failure, "");
    EXPECT_EQ(jwt.header["typ"], "JWT");
    EXPECT_EQ(jwt.header["kid"], QJsonDocument::fromJson(jwks(dataDir()))["keys"][0]["kid"]);
    const QJsonObject &claims = jwt.payload;
    EXPECT_EQ(claims["iss"], "https://securetoken.google.com/ivraai-test");
    EXPECT_EQ(claims["aud"], kProject);
    EXPECT_EQ(claims["sub"], uid);
    EXPECT_EQ(claims["user_id"], uid);
    EXPECT_EQ(claims["email"], kTokenEmail);
    EXPECT_EQ(claims["email_verified"], false);
    EXPECT_EQ(claims["auth_time"].toInteger(), signedInAt);
    EXPECT_EQ(claims["iat"].toInteger(), nowSeconds());
    EXPECT_EQ(claims["exp"].toInteger(), nowSeconds() + EmbeddedAuth::kIdTokenLifetimeMs / 1000);
    EXPECT_EQ(claims["firebase"]["sign_in_provider"], "password");
    EXPECT_EQ(claims["firebase"]["identities"]["email"], QJsonArray { kTokenEmail });

    // A verified address shows in the next token.
    ASSERT_TRUE(auth->setEmailVerified(uid, true).ok());
    ASSERT_TRUE(await(auth->reload()).ok());
    EXPECT_EQ(verify(*await(auth->getIdToken(true))).payload["email_verified"], true);

    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(path(IdTokenSigner::kKeyFileName)).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const QString log = m_log.lines().join(u'\n');
    EXPECT_FALSE(log.contains(idToken));
    EXPECT_FALSE(log.contains("PRIVATE KEY"));
}

TEST_F(IdTokenTest, ExpiredTamperedAndForeignTokensFail)
{
    auto auth = openAuth();
    signUp(*auth);
    const QString good = token(*auth);
    const QStringList parts = good.split(u'.');
    QJsonObject otherUser = verify(good).payload;
    otherUser["sub"] = "someone-else";
    otherUser["user_id"] = "someone-else";
    QJsonObject unsigned_ = verify(good).header;
    unsigned_["alg"] = "none";
    QByteArray signature = QByteArray::fromBase64(parts[2].toLatin1(), QByteArray::Base64UrlEncoding);
    signature[10] = char(signature[10] ^ 1);

    QTemporaryDir otherInstall;
    auto foreign = openAuth(otherInstall.path());
    signUp(*foreign);

    struct Case {
        const char *name;
        QString token;
        qint64 now;
        const char *failure;
    };
    const qint64 exp = verify(good).payload["exp"].toInteger();
    const Case cases[] = {
        { "good until the last second", good, exp - 1, "" },
        { "expired", good, exp, "expired" },
        { "another user's claims", parts[0] + u'.' + base64UrlJson(otherUser) + u'.' + parts[2], nowSeconds(),
            "bad signature" },
        { "a changed signature", parts[0] + u'.' + parts[1] + u'.' + base64Url(signature), nowSeconds(),
            "bad signature" },
        { "alg none", base64UrlJson(unsigned_) + u'.' + parts[1] + u'.', nowSeconds(), "not RS256" },
        { "signed by another install", token(*foreign), nowSeconds(), "unknown key" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(verifyJwt(c.token, jwks(dataDir()), c.now).failure, c.failure) << c.name;
}

TEST_F(IdTokenTest, TheKeyOutlivesARestartAndADamagedKeyIsReplaced)
{
    QString first;
    {
        auto auth = openAuth();
        signUp(*auth);
        first = token(*auth);
    }
    const QByteArray key = privateKey();
    const QByteArray published = jwks(dataDir());
    ASSERT_FALSE(key.isEmpty());

    // The sign-in is restored at the next start; its tokens carry the same key id.
    m_clock->advance(10 * 1000);
    {
        auto restarted = openAuth();
        const VerifiedJwt second = verify(token(*restarted));
        ASSERT_EQ(second.failure, "");
        EXPECT_EQ(second.header["kid"], verify(first).header["kid"]);
    }
    EXPECT_EQ(privateKey(), key);
    EXPECT_EQ(jwks(dataDir()), published);

    {
        QFile damaged(path(IdTokenSigner::kKeyFileName));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("-----BEGIN PRIVATE KEY-----\nnot a key\n-----END PRIVATE KEY-----\n");
    }
    auto renewed = openAuth();
    EXPECT_EQ(verify(token(*renewed)).failure, "");
    EXPECT_NE(privateKey(), key);
    EXPECT_EQ(verify(first).failure, "unknown key");
    EXPECT_TRUE(isOwnerOnly(IdTokenSigner::kKeyFileName));
}

} // namespace
