/*
 * Checks calls to cloud functions and uploads to storage from the caller's side. Calls travel over
 * real HTTP to a small local server whose address is passed in an environment variable, while
 * their time limit runs on the virtual clock. A failed call never surfaces as an error: the caller
 * gets an empty map and the log gets the reason. An upload that cannot be done gives no URL.
 */
#include "firebase/services/services_fixture.h"

#include <support/local_http_server.h>

#include <backend/cloud/cloud_calls.h>

#include <firebase/storage.h>

namespace ivra::backend {
namespace {

using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

class CloudCallsTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        m_app = &m_firebase.emplace(dataDir()).app();
    }
    static void useServer(const LocalHttpServer &server)
    {
        // The variable belongs to the whole process, so each test that starts a server has to
        // point it there before its first call.
        qputenv("IVRA_FUNCTIONS_URL", server.url("/ivraai-local/us-central1").toString().toUtf8());
    }

    AppHandle m_app;
};

TEST_F(CloudCallsTest, OnlyAMapResultComesBack)
{
    // Captured by reference, so the one server answers with whatever the loop below has put here
    // last.
    QByteArray reply;
    LocalHttpServer server([&reply](LocalHttpExchange &exchange) {
        exchange.respond(200, { { "Content-Type", "application/json" } }, reply);
    });
    useServer(server);
    // A result that is not a map becomes the empty map: {"result":[1,2]} gives {}. That is no
    // failure, so the log stays empty at the end.
    const struct {
        const char *name;
        QByteArray reply;
        ValueMap result;
    } cases[] = {
        { "map", R"({"result":{"ok":true,"n":2}})", ValueMap { { "ok", true }, { "n", 2 } } },
        { "list", R"({"result":[1,2]})", {} },
        { "text", R"({"result":"done"})", {} },
        { "null", R"({"result":null})", {} },
    };
    for (const auto &c : cases) {
        reply = c.reply;
        EXPECT_EQ(Value(await(makeCloudCall(m_app, "addUser", ValueMap { { "user_id", "u1" } }))), Value(c.result))
            << c.name;
    }
    // Four cases and four requests: a result of the wrong kind does not make the call ask again.
    ASSERT_EQ(server.requests().size(), 4);
    EXPECT_EQ(server.requests()[0].path, "/ivraai-local/us-central1/addUser");
    EXPECT_EQ(server.requests()[0].body, R"({"data":{"user_id":"u1"}})");
    EXPECT_TRUE(m_log.lines().isEmpty());
}

TEST_F(CloudCallsTest, FailuresAreLoggedAndGiveTheEmptyMap)
{
    LocalHttpServer server([](LocalHttpExchange &exchange) {
        exchange.respond(400, { { "Content-Type", "application/json" } },
            R"({"error":{"status":"INVALID_ARGUMENT","message":"no token","details":{"field":"fcmToken"}}})");
    });
    useServer(server);
    EXPECT_TRUE(await(makeCloudCall(m_app, "addFcmToken", {})).isEmpty());
    // The code comes from the status in the body, INVALID_ARGUMENT, and not from the HTTP number
    // 400. Comparing the whole list also shows that one failure makes a single log entry.
    EXPECT_EQ(m_log.lines(),
        QStringList {
            "Cloud call error!\nCode: invalid-argument\nDetails: {\"field\":\"fcmToken\"}\nMessage: no token" });

    m_log.clear();
    // With no address there is nothing to ask, yet the caller sees the same empty map and only the
    // logged reason differs.
    qunsetenv("IVRA_FUNCTIONS_URL");
    EXPECT_TRUE(await(makeCloudCall(m_app, "addFcmToken", {})).isEmpty());
    ASSERT_FALSE(m_log.lines().isEmpty());
    EXPECT_TRUE(m_log.lines().last().startsWith(
        "Cloud call error!\nCode: unavailable\nDetails: {\"reason\":\"no-functions-url\"}\nMessage: "))
        << m_log.lines().last().toStdString();
}

TEST_F(CloudCallsTest, CallGivesUpAfterSeventySeconds)
{
    LocalHttpServer server([](LocalHttpExchange &) {}); // never answers
    useServer(server);
    std::optional<ValueMap> result;
    // The app and the result are passed as parameters, not captured: the lambda object dies at the
    // end of this statement while its coroutine is still suspended, and only parameters are copied
    // into the coroutine. The result is declared earlier, so it outlives the pointer to it.
    auto waiting = [](AppHandle app, std::optional<ValueMap> *out) -> QCoro::Task<> {
        out->emplace(co_await makeCloudCall(app, "addUser", {}));
    }(m_app, &result);
    // The request has to reach the server before the clock moves, so that the time limit is
    // measured on a call really under way.
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return !server.requests().isEmpty(); }));
    // Checks the limit from both sides: nothing after 69999 ms, and the call is given up at 70000.
    m_clock->advance(69999);
    EXPECT_FALSE(result);
    m_clock->advance(1);
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return result.has_value(); }));
    EXPECT_TRUE(result->isEmpty());
    ASSERT_EQ(m_log.lines().size(), 1);
    EXPECT_TRUE(m_log.lines()[0].startsWith("Cloud call error!\nCode: deadline-exceeded\n"));
}

TEST_F(CloudCallsTest, UploadSetsTheContentTypeOfTheExtension)
{
    // Only the extension counts: .png gives image/png. A name without one, or with an unknown one
    // such as .zzqx, is still uploaded, with an empty type.
    const struct {
        QString path;
        QString contentType;
    } cases[] = {
        { "users/u1/uploads/1700000000000000.png", "image/png" },
        { "users/u1/uploads/whiteboard_1700000000000000.pdf", "application/pdf" },
        { "users/u1/uploads/1700000000000000", "" },
        { "users/u1/uploads/1700000000000000.zzqx", "" },
    };
    for (const auto &c : cases) {
        const std::optional<QString> url = await(uploadData(m_app, c.path, QByteArrayLiteral("bytes")));
        ASSERT_TRUE(url) << c.path.toStdString();
        EXPECT_TRUE(url->startsWith("file://")) << url->toStdString();
        // Read back from storage, since the upload itself returns only a URL.
        const auto metadata = await(m_app->storage().ref(c.path).getMetadata());
        ASSERT_TRUE(metadata.ok());
        EXPECT_EQ(metadata->contentType, c.contentType) << c.path.toStdString();
    }
    EXPECT_FALSE(await(uploadData(m_app, "users/../escape.png", QByteArrayLiteral("bytes")))) << "a refused path";
    EXPECT_FALSE(await(uploadData(AppHandle(), "users/u1/uploads/1.png", QByteArrayLiteral("bytes"))))
        << "a closed app";
}

} // namespace
} // namespace ivra::backend
