#include "services_fixture.h"

#include <support/local_http_server.h>

#include <firebase/cloud/google_oauth.h>
#include <firebase/cloud/loopback_redirect.h>
#include <firebase/cloud/rest_request.h>

#include <QRegularExpression>
#include <QUrlQuery>

using namespace ivra;
using namespace ivra::firebase;

class GoogleOAuthTest : public ServicesTest {
protected:
    static Result<RestReply> get(const QUrl &url)
    {
        return await(sendRest(QByteArrayLiteral("GET"), QNetworkRequest(url), {}));
    }
};

TEST_F(GoogleOAuthTest, TheBrowserPageAsksForACodeWithAnS256Challenge)
{
    // BASE64URL(SHA-256) worked out apart from this code, without its "=".
    EXPECT_EQ(
        pkceChallenge("dBjftJeZ4CVP-mJ0kwrIx_3dqaUaZuBtyaPoXnpybWs"), "OHKViSHarnwpCW-F_izH87TzHx8wsZs0cbIllNAm_ow");
    const Pkce pkce = makePkce();
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]{43}$").match(pkce.verifier).hasMatch())
        << pkce.verifier.toStdString();
    EXPECT_EQ(pkce.challenge, pkceChallenge(pkce.verifier));
    EXPECT_NE(makePkce().verifier, pkce.verifier);
    EXPECT_NE(makeOAuthState(), makeOAuthState());

    const QUrl page = googleAuthorizationUrl(GoogleOAuthEndpoints {}, "client-1.apps",
        QUrl("http://127.0.0.1:5123/callback"), { "profile", "email" }, "st&te=1", "challenge-1");
    EXPECT_EQ(page.toString(QUrl::RemoveQuery), "https://accounts.google.com/o/oauth2/v2/auth");
    const QUrlQuery query(page);
    const QList<std::pair<QString, QString>> expected { { "client_id", "client-1.apps" },
        { "redirect_uri", "http://127.0.0.1:5123/callback" }, { "response_type", "code" },
        { "scope", "openid profile email" }, { "state", "st&te=1" }, { "code_challenge", "challenge-1" },
        { "code_challenge_method", "S256" }, { "prompt", "select_account" } };
    for (const auto &[key, value] : expected)
        EXPECT_EQ(query.queryItemValue(key, QUrl::FullyDecoded), value) << key.toStdString();
}

TEST_F(GoogleOAuthTest, TheRedirectListenerTakesOneCallbackThenCloses)
{
    LoopbackRedirect redirect;
    ASSERT_TRUE(redirect.listen());
    const QUrl uri = redirect.redirectUri();
    EXPECT_EQ(uri.host(), "127.0.0.1");
    EXPECT_EQ(uri.path(), "/callback");

    // A browser's stray request (its icon) is not the answer.
    const auto icon = get(uri.resolved(QUrl("/favicon.ico")));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 404);
    EXPECT_TRUE(redirect.isListening());

    QUrl back = uri;
    back.setQuery("state=s1&code=4%2F0Ab%2Bc");
    const auto page = get(back);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_TRUE(page->body.contains("close this window"));
    const std::optional<QUrlQuery> answer = await(redirect.wait(1000));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->queryItemValue("code", QUrl::FullyDecoded), "4/0Ab+c");
    EXPECT_FALSE(redirect.isListening());
    EXPECT_FALSE(get(back)) << "nothing listens any more";
}

TEST_F(GoogleOAuthTest, NoAnswerInTimeClosesTheListener)
{
    LoopbackRedirect redirect;
    ASSERT_TRUE(redirect.listen());
    QCoro::Task<std::optional<QUrlQuery>> waiting = redirect.wait(300000);
    m_clock->advance(299000);
    EXPECT_TRUE(redirect.isListening());
    m_clock->advance(1000);
    EXPECT_FALSE(redirect.isListening());
    EXPECT_FALSE(await(std::move(waiting)));
}

TEST_F(GoogleOAuthTest, TheCodeIsTradedWithItsVerifier)
{
    test::LocalHttpServer server([](test::LocalHttpExchange &exchange) {
        const bool good = QUrlQuery(QString::fromLatin1(exchange.request().body)).queryItemValue("code") == "good";
        exchange.respond(good ? 200 : 400, { { "Content-Type", "application/json" } },
            good ? R"({"id_token":"id-1","access_token":"access-1","expires_in":3599})"
                 : R"({"error":"invalid_grant","error_description":"Bad Request"})");
    });
    GoogleOAuthEndpoints endpoints;
    endpoints.token = server.url("/token");
    const QUrl redirect("http://127.0.0.1:5123/callback");

    const auto tokens = await(exchangeGoogleCode(endpoints, "client-1", "good", "verifier-1", redirect));
    ASSERT_TRUE(tokens) << tokens.error().toString().toStdString();
    EXPECT_EQ(tokens->idToken, "id-1");
    EXPECT_EQ(tokens->accessToken, "access-1");
    const test::LocalHttpRequest &sent = server.requests().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded");
    const QUrlQuery form(QString::fromLatin1(sent.body));
    EXPECT_EQ(form.queryItemValue("grant_type"), "authorization_code");
    EXPECT_EQ(form.queryItemValue("client_id"), "client-1");
    EXPECT_EQ(form.queryItemValue("code_verifier"), "verifier-1");
    EXPECT_EQ(form.queryItemValue("redirect_uri", QUrl::FullyDecoded), redirect.toString());

    const auto refused = await(exchangeGoogleCode(endpoints, "client-1", "stale", "verifier-1", redirect));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, "invalid-credential");
    EXPECT_TRUE(refused.error().message.contains("invalid_grant"));
    EXPECT_FALSE(m_log.lines().join(u'\n').contains("good"));

    server.close();
    const auto offline = await(exchangeGoogleCode(endpoints, "client-1", "good", "verifier-1", redirect));
    ASSERT_FALSE(offline);
    EXPECT_EQ(offline.error().code, "network-request-failed");
}
