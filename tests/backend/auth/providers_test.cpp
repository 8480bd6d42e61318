/*
 * Checks sign-in through Google and Apple from the provider's answer to what the caller and the
 * student get. Fake providers hand the manager a prepared answer, while the desktop Google
 * provider runs for real against a fake browser and a listener on this computer. Three outcomes
 * are kept apart: a cancel gives no user and shows nothing, a provider's error reaches the caller,
 * and a refusal by the account service is shown to the student. The nonce and display name helpers
 * are tested on their own at the end.
 */
#include "accounts_fixture.h"

#include <backend/auth/desktop_google_sign_in.h>
#include <backend/auth/sign_in_nonce.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QUrlQuery>

#include <QRegularExpression>

namespace ivra::backend::test {
namespace {

class FakeGoogle final : public GoogleSignInProvider {
public:
    FakeGoogle()
        : GoogleSignInProvider(googleSignInScopes())
    {
    }
    QCoro::Task<Result<void>> signOut() override
    {
        calls << QStringLiteral("signOut");
        co_return Result<void>();
    }
    QCoro::Task<Result<std::optional<GoogleSignInAuthentication>>> signIn() override
    {
        calls << QStringLiteral("signIn");
        co_return answer;
    }

    // Holds one of three answers: a success without a value, the default, is a cancel; a success
    // with a value is a credential; an Error is a failure of the provider.
    Result<std::optional<GoogleSignInAuthentication>> answer = std::optional<GoogleSignInAuthentication>();
    QStringList calls;
};

class FakeApple final : public AppleSignInProvider {
public:
    QCoro::Task<Result<AppleIdCredential>> getCredential(
        QList<AppleIdAuthorizationScope> scopes, QString hashedNonce) override
    {
        askedScopes = scopes;
        askedNonce = hashedNonce;
        co_return answer;
    }

    // A complete credential by default, so a sign-in gets past the provider and on to the account
    // service unless a test replaces it.
    Result<AppleIdCredential> answer = AppleIdCredential { "apple-identity-token", "apple-code", "Lina", {} };
    QList<AppleIdAuthorizationScope> askedScopes;
    QString askedNonce;
};

class ProvidersTest : public AccountsTest {
protected:
    // Shared pointers, because manager() builds a new manager on each call: the recorded calls and
    // the prepared answer live on in the fakes between them.
    std::shared_ptr<FakeGoogle> google = std::make_shared<FakeGoogle>();
    std::shared_ptr<FakeApple> apple = std::make_shared<FakeApple>();
    // The account operations on the test's app, with the fake providers.
    [[nodiscard]] FirebaseAuthManager manager() { return { *m_app, google, apple, *m_clock }; }
};

TEST_F(ProvidersTest, GoogleSignsOutFirstAndCancelsQuietly)
{
    EXPECT_EQ(google->scopes(), (QStringList { "profile", "email" }));
    EXPECT_EQ(outcome(await(manager().signInWithGoogle(m_notice))), "none");
    // Signing out comes first. Later attempts append to the same list, so this is compared after
    // the first one.
    EXPECT_EQ(google->calls, (QStringList { "signOut", "signIn" }));
    EXPECT_EQ(shownText(), "");

    // Unlike the cancel above, an error is not turned into "none". Nothing is shown either, so
    // reporting it is left to the caller.
    google->answer = Error { "network_error", "offline", {} };
    EXPECT_EQ(outcome(await(manager().signInWithGoogle(m_notice))), "error network_error") << "reaches the caller";
    EXPECT_EQ(shownText(), "");

    // The account service of this device takes no Google credential and says so.
    google->answer = std::optional<GoogleSignInAuthentication>(GoogleSignInAuthentication { "id", "access" });
    EXPECT_EQ(outcome(await(manager().signInWithGoogle(m_notice))), "none");
    EXPECT_EQ(shownText(), "Error: Google sign-in is not available on this device");
}

TEST_F(ProvidersTest, AppleAsksWithAHashedSecureNonce)
{
    EXPECT_EQ(outcome(await(manager().signInWithApple(m_notice))), "none");
    EXPECT_EQ(apple->askedScopes,
        (QList<AppleIdAuthorizationScope> { AppleIdAuthorizationScope::email, AppleIdAuthorizationScope::fullName }));
    // The provider gets the SHA-256 of the nonce and not the nonce itself: 32 bytes written as two
    // lowercase hex digits each make 64 characters.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(apple->askedNonce).hasMatch())
        << apple->askedNonce.toStdString();
    EXPECT_EQ(shownText(), "Error: Apple sign-in is not available on this device");
    EXPECT_FALSE(m_log.lines().join(u'\n').contains("apple-identity-token"));

    apple->answer = Error { "canceled", "The user closed the dialog.", {} };
    EXPECT_EQ(outcome(await(manager().signInWithApple(m_notice))), "error canceled") << "the caller reports it";
}

TEST_F(ProvidersTest, DeviceProvidersSayTheyAreNotAvailable)
{
    FirebaseAuthManager device = deviceManager();
    EXPECT_EQ(outcome(await(device.signInWithGoogle(m_notice))), "none");
    EXPECT_EQ(shownText(), "Error: Google sign-in is not available on this device");
    EXPECT_EQ(outcome(await(device.signInWithApple(m_notice))), "none");
    // This wording is the device provider's own. With the fake's credential the account service
    // answers "Apple sign-in is not available on this device", so the text tells which of the two
    // refused.
    EXPECT_EQ(shownText(), "Error: Sign in with Apple is not available on this device");
}

// A browser that opens nothing at first; the test answers for it.
struct FakeBrowser {
    QList<QUrl> opened;
    QNetworkAccessManager network;

    // The callback captures this, so the browser has to outlive each provider built from the
    // setup. Returning true claims that the page was opened, which leaves the provider waiting for
    // the redirect.
    DesktopGoogleSignIn setup()
    {
        DesktopGoogleSignIn setup { "client-1.apps", {}, [this](const QUrl &url) {
                                       opened << url;
                                       return true;
                                   } };
        setup.endpoints.token = QUrl("http://127.0.0.1:9/token"); // never reached here
        return setup;
    }
    // Follows the redirect the way the browser would once Google sent the student back.
    void comeBack(const QString &query)
    {
        // The address to return to is taken from the page opened last, so a sign-in must have
        // opened one before. It is percent-encoded inside that URL and needs full decoding to be a
        // URL again.
        QUrl back(QUrlQuery(opened.last()).queryItemValue("redirect_uri", QUrl::FullyDecoded));
        back.setQuery(query);
        network.get(QNetworkRequest(back));
    }
};

// Tells whether something still listens on the redirect's port. It waits up to 1000 ms of real
// time, apart from the test's clock.
bool accepts(const QUrl &redirect)
{
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", quint16(redirect.port()));
    return socket.waitForConnected(1000);
}

TEST_F(ProvidersTest, DesktopGoogleClosedBrowserIsACancelAndClosesTheListener)
{
    FakeBrowser browser;
    FirebaseAuthManager desktop(
        *m_app, std::make_shared<DesktopGoogleSignInProvider>(browser.setup()), apple, *m_clock);
    // Kept and not awaited: the sign-in runs up to its wait for the browser, so the page is
    // already open on the next line.
    auto signingIn = desktop.signInWithGoogle(m_notice);
    ASSERT_EQ(browser.opened.size(), 1);
    const QUrlQuery asked(browser.opened.first());
    const QUrl redirect(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded));
    EXPECT_EQ(asked.queryItemValue("client_id"), "client-1.apps");
    EXPECT_EQ(asked.queryItemValue("code_challenge_method"), "S256");
    EXPECT_EQ(redirect.host(), "127.0.0.1");
    EXPECT_TRUE(accepts(redirect));

    // Nobody answers until the full wait is over, which counts as a cancel; the port has to be
    // closed by then.
    m_clock->advance(kGoogleBrowserWaitMs);
    EXPECT_EQ(outcome(await(std::move(signingIn))), "none");
    EXPECT_EQ(shownText(), "");
    EXPECT_FALSE(accepts(redirect));

    // Declining on Google's page is a cancel too.
    auto declined = desktop.signInWithGoogle(m_notice);
    // The second attempt opened a page of its own, hence last(). Its state has to be sent back, or
    // the answer would be refused as one for another request.
    const QString state = QUrlQuery(browser.opened.last()).queryItemValue("state");
    browser.comeBack("error=access_denied&state=" + state);
    EXPECT_EQ(outcome(await(std::move(declined))), "none");
}

TEST_F(ProvidersTest, DesktopGoogleRefusesAnAnswerForAnotherRequest)
{
    FakeBrowser browser;
    // Used without a manager, so the provider's own error code can be read.
    DesktopGoogleSignInProvider google(browser.setup());
    auto signingIn = google.signIn();
    browser.comeBack("code=stolen&state=someone-elses");
    const auto answer = await(std::move(signingIn));
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().code, "invalid-credential");
    EXPECT_FALSE(m_log.lines().join(u'\n').contains("stolen"));

    // Nothing to open the page with is no silent wait.
    DesktopGoogleSignIn blind = browser.setup();
    // A browser that cannot be opened has to end the sign-in at once; the clock is not moved, so
    // waiting for a timeout would hang here.
    blind.openBrowser = [](const QUrl &) { return false; };
    const auto unopened = await(DesktopGoogleSignInProvider(blind).signIn());
    ASSERT_FALSE(unopened);
    EXPECT_EQ(unopened.error().code, "unavailable");
}

TEST(SignInNonce, DrawsFromTheAlphabetAndHashesToHex)
{
    const QString alphabet = QString::fromLatin1(kNonceAlphabet);
    EXPECT_EQ(alphabet.size(), 64);
    const QString first = generateNonce();
    const QString second = generateNonce();
    EXPECT_EQ(first.size(), 32);
    for (const QChar c : first + second)
        EXPECT_TRUE(alphabet.contains(c)) << int(c.unicode());
    // With 64 characters in 32 places there are 2^192 possible nonces, so two equal draws point to
    // a broken generator and not to chance.
    EXPECT_NE(first, second);

    EXPECT_EQ(sha256ofString("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A letter outside ASCII pins the encoding that is hashed; for "abc" UTF-8 and Latin-1 give
    // the same bytes and so the same digest.
    EXPECT_EQ(
        sha256ofString(QString::fromUtf16(u"é")), "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c");
}

TEST(AppleDisplayName, JoinsTheNamesGiven)
{
    // The space belongs only between two names: a single name gets none at either end, and no name
    // gives an empty text.
    const struct {
        std::optional<QString> given;
        std::optional<QString> family;
        QString name;
    } cases[] = {
        { "Lina", std::nullopt, "Lina" },
        { std::nullopt, "Haddad", "Haddad" },
        { "Lina", "Haddad", "Lina Haddad" },
        { std::nullopt, std::nullopt, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(appleDisplayName({ "token", "code", c.given, c.family }), c.name) << c.name.toStdString();
}

} // namespace
} // namespace ivra::backend::test
