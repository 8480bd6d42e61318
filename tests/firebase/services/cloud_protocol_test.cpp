/*
 * Checks the client side of the cloud services without reaching them: error replies turned into
 * codes, emulator hosts taken from the environment, object names put into URLs, and the removal of
 * a folder. The first three work on plain values. The last gives CloudStorage the URL of a
 * LocalHttpServer in place of the real service.
 */
#include "services_fixture.h"

#include <support/local_http_server.h>

#include <firebase/cloud/cloud_storage.h>
#include <firebase/cloud/emulator_host.h>
#include <firebase/cloud/identity_toolkit.h>

using namespace ivra;
using namespace ivra::firebase;

using CloudProtocolTest = ServicesTest;

// The service puts its code into the message, at times followed by a colon and prose, so the
// mapping must work from the leading word. A code it does not know becomes internal-error.
TEST_F(CloudProtocolTest, AccountErrorsBecomeTheScreensCodes)
{
    struct Case {
        const char *message;
        const char *code;
    };
    const Case cases[] = {
        { "EMAIL_EXISTS", "email-already-in-use" },
        { "INVALID_PASSWORD", "wrong-password" },
        { "INVALID_LOGIN_CREDENTIALS", "invalid-credential" },
        { "EMAIL_NOT_FOUND", "user-not-found" },
        { "TOO_MANY_ATTEMPTS_TRY_LATER : Too many unsuccessful login attempts.", "too-many-requests" },
        { "WEAK_PASSWORD : Password should be at least 6 characters", "weak-password" },
        { "CREDENTIAL_TOO_OLD_LOGIN_AGAIN", "requires-recent-login" },
        { "USER_DISABLED", "user-disabled" },
        { "SOMETHING_NEW", "internal-error" },
    };
    for (const Case &c : cases) {
        // The message is spliced in without escaping, so a row's text must hold no quotes or
        // backslashes.
        const QByteArray body = QByteArray(R"({"error":{"code":400,"message":")") + c.message + R"("}})";
        EXPECT_EQ(accountsError(400, body).code, QString::fromLatin1(c.code)) << c.message;
    }
    // Not the service's JSON at all: the status is all there is.
    const Error bare = accountsError(502, "<html>Bad gateway</html>");
    EXPECT_EQ(bare.code, "internal-error");
    EXPECT_TRUE(bare.message.contains("502"));
}

TEST_F(CloudProtocolTest, EmulatorHostsMustBeThisMachine)
{
    struct Case {
        const char *value;
        bool accepted;
    };
    // Loopback is accepted by name and in both IP versions, but the value must be a host and port
    // and nothing more: a path or a user part is refused even with a loopback host.
    const Case cases[] = {
        { "127.0.0.1:9099", true },
        { "localhost:9099", true },
        { "[::1]:9099", true },
        { "10.0.0.5:9099", false },
        { "emulators.example.com:9099", false },
        { "127.0.0.1", false }, // no port
        { "127.0.0.1:9099/path", false },
        { "user@127.0.0.1:9099", false },
    };
    for (const Case &c : cases) {
        qputenv(kAuthEmulatorVariable, c.value);
        m_log.clear();
        const auto url = emulatorBaseUrl(kAuthEmulatorVariable);
        // The outer optional tells whether the variable is set, the inner Result whether its host
        // is accepted, so a refused host still has a value here.
        ASSERT_TRUE(url) << c.value;
        EXPECT_EQ(url->ok(), c.accepted) << c.value;
        if (c.accepted) {
            EXPECT_EQ(url->value().scheme(), "http");
        } else {
            EXPECT_EQ(url->error().code, "unavailable");
            EXPECT_TRUE(m_log.contains("FIREBASE_AUTH_EMULATOR_HOST")) << c.value;
        }
    }
    // The environment belongs to the whole process, so the last row's value must not stay. Without
    // the variable the optional is empty, which means no emulator.
    qunsetenv(kAuthEmulatorVariable);
    EXPECT_FALSE(emulatorBaseUrl(kAuthEmulatorVariable));
}

TEST_F(CloudProtocolTest, ObjectNamesAreEncodedWhole)
{
    CloudStorage storage(QStringLiteral("demo.appspot.com"), nullptr, std::nullopt);
    EXPECT_EQ(storage.objectUrl("lectures/L 1/audio/chunk_000001.wav")->toString(QUrl::FullyEncoded),
        "https://firebasestorage.googleapis.com/v0/b/demo.appspot.com/o/lectures%2FL%201%2Faudio%2Fchunk_000001.wav");
    // In the query a bare "&" would end the name, "#" would start a fragment and "+" may be read
    // as a space, so they are encoded along with the slash.
    EXPECT_EQ(storage.uploadUrl("a/b?c#d&e=f+g")->toString(QUrl::FullyEncoded),
        "https://firebasestorage.googleapis.com/v0/b/demo.appspot.com/o?name=a%2Fb%3Fc%23d%26e%3Df%2Bg");

    // A refused emulator host makes every request fail instead of reaching the real service.
    CloudStorage refused(QStringLiteral("demo.appspot.com"), nullptr,
        Result<QUrl>(Error { codes::kUnavailable, QStringLiteral("refused"), {} }));
    EXPECT_EQ(refused.objectUrl("a").error().code, "unavailable");
}

TEST_F(CloudProtocolTest, AFolderWhoseListRepeatsItsPageIsNotListedForEver)
{
    int lists = 0;
    test::LocalHttpServer server([&](test::LocalHttpExchange &exchange) {
        // Requests other than the listing, such as a delete, get an empty success, so that they
        // are not the reason for the failure expected below.
        if (exchange.request().method != "GET") {
            exchange.respond(204, {}, {});
            return;
        }
        // Ends after a few rounds so that a client that keeps asking still finishes the test.
        const QByteArray next = ++lists < 5 ? QByteArray(R"(, "nextPageToken": "same")") : QByteArray();
        exchange.respond(
            200, { { "Content-Type", "application/json" } }, R"({"items": [{"name": "users/u1/a.wav"}])" + next + "}");
    });
    CloudStorage storage(QStringLiteral("demo.appspot.com"), nullptr, Result<QUrl>(server.url()));
    const Result<void> removed = await(storage.removeFolder(QStringLiteral("users/u1")));
    EXPECT_FALSE(removed);
    // The first list brings the token, the second is given the same one back, and the removal
    // stops with an error. A client that did not compare the tokens would reach five.
    EXPECT_EQ(lists, 2);
}
