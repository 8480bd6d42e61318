/*
 * Sends proxy calls to a local HTTP server and checks both the request that arrives and the
 * response handed back. The functions address reaches the calls through an environment variable,
 * so it must be set before a call is made. One test follows a signed-in chat call from its exact
 * body to its streamed events, read in two ways from the same response. The others cover calls
 * that get no HTTP answer, which end as status -1, and a refusal status that is passed through.
 */
#include "firebase/services/services_fixture.h"

#include <support/local_http_server.h>

#include <backend/cloud/proxy_call.h>
#include <backend/cloud/server_sent_events.h>

#include <firebase/auth.h>

namespace ivra::backend {
namespace {

using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

class ProxyCallTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        m_app = &m_firebase.emplace(dataDir()).app();
        m_app->auth().setPasswordHashIterations(10);
    }
    static void useServer(const LocalHttpServer &server)
    {
        // The variable belongs to the process and outlives the test that set it, so the tests here
        // set or clear it themselves before they call.
        qputenv("IVRA_FUNCTIONS_URL", server.url("/ivraai-local/us-central1").toString().toUtf8());
    }

    AppHandle m_app;
};

TEST_F(ProxyCallTest, SendsTheExactRequestAndStreamsTheEvents)
{
    // The handler sends one complete event and leaves the body open; the test sends the rest once
    // that event has been read.
    LocalHttpServer server([](LocalHttpExchange &exchange) {
        exchange.beginBody(200, { { "Content-Type", "text/event-stream" } });
        exchange.sendBody("data: {\"choices\":[{\"delta\":{\"content\":\"Hi\"}}]}\n\n");
    });
    useServer(server);
    ASSERT_TRUE(await(m_app->auth().createUserWithEmailAndPassword("lina@example.com", "secret-pw1")));
    const QString token = *await(m_app->auth().getIdToken());

    const Value messages = ValueList { ValueMap { { "role", "user" },
        { "content", ValueList { ValueMap { { "type", "text" }, { "text", "Solve x²=4" } } } },
        { "set", DocumentReference { "flashcards/F1" } } } };
    // This returns while the body is still open, so the call must not wait for the end of the
    // response, or the test would never reach endBody().
    const ApiCallResponse response = await(OpenAIAPIGroup::createStructuredChatCompletionCall.call(m_app, messages));
    ASSERT_EQ(response.statusCode, 200);
    ASSERT_TRUE(response.response);

    ASSERT_EQ(server.requests().size(), 1);
    const auto &request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/ivraai-local/us-central1/ffPrivateApiCallV2");
    EXPECT_EQ(request.header("authorization"), "Bearer " + token.toUtf8());
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // The messages travel as a JSON string inside the JSON body, hence the escaped quotes. Keys
    // keep the order they were given in, the document reference becomes its path, and "²" goes out
    // as plain UTF-8 rather than as an escape.
    EXPECT_EQ(request.body,
        QString::fromUtf16(uR"({"data":{"callName":"CreateStructuredChatCompletionCall","variables":{"messages":)"
                           uR"("[{\"role\":\"user\",\"content\":[{\"type\":\"text\",\"text\":\"Solve x²=4\"}],)"
                           uR"(\"set\":\"flashcards/F1\"}]","apiKey":""}}})")
            .toUtf8());

    QStringList data;
    bool done = false;
    Subscription sub = ServerSentEventLineTransformer()
                           .bind(utf8Lines(response.response->body))
                           .listen([&](const QString &block) { data << ResponseStreamMessage(block).event().data(); },
                               {}, [&] { done = true; });
    // The events parsed straight from the body: the same data.
    QStringList events;
    // A second listener on the same body: events must equal data at the end, so both have to
    // receive the first chunk as well as the later one.
    Subscription eventsSub
        = serverSentEvents(response.response->body).listen([&](const ServerSentEvent &e) { events << e.data(); });
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return !data.isEmpty(); }));
    // No empty line follows this block, so it is the end of the body that completes it. "[DONE]"
    // comes out as ordinary data.
    server.lastExchange()->sendBody("data: [DONE]");
    server.lastExchange()->endBody();
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return done; }));
    EXPECT_EQ(data, (QStringList { R"({"choices":[{"delta":{"content":"Hi"}}]})", "[DONE]" }));
    EXPECT_EQ(events, data);
}

TEST_F(ProxyCallTest, NoAnswerIsStatusMinusOne)
{
    // Started just to obtain an address with a real port; once the server is closed, nothing
    // answers there.
    LocalHttpServer server([](LocalHttpExchange &exchange) { exchange.respond(200, {}, {}); });
    const QUrl closedUrl = server.url("/ivraai-local/us-central1");
    server.close();
    qputenv("IVRA_FUNCTIONS_URL", closedUrl.toString().toUtf8());
    const ApiCallResponse unreachable = await(makeCloudCallHttp(m_app, {}));
    EXPECT_EQ(unreachable.statusCode, -1);
    EXPECT_FALSE(unreachable.response);

    qunsetenv("IVRA_FUNCTIONS_URL");
    EXPECT_EQ(await(makeCloudCallHttp(m_app, {})).statusCode, -1) << "no functions URL";
    EXPECT_EQ(await(makeCloudCallHttp(AppHandle(), {})).statusCode, -1) << "a closed app";
    // The unclosed bracket makes the URL invalid, and that too is reported as a status instead of
    // an error.
    EXPECT_EQ(await(ApiManager::requestWithBody("POST", "http://[bad", {}, "{}")).statusCode, -1);
}

TEST_F(ProxyCallTest, HeadersAsGiven)
{
    LocalHttpServer server([](LocalHttpExchange &exchange) { exchange.respond(401, {}, "no"); });
    useServer(server);
    // Signed out: no bearer; the status is handed back unjudged.
    EXPECT_EQ(await(makeCloudCallHttp(m_app, ValueMap { { "callName", "X" } })).statusCode, 401);
    EXPECT_EQ(server.requests()[0].header("authorization"), "");
    EXPECT_EQ(server.requests()[0].body, R"({"data":{"callName":"X"}})");

    // The header name is given in mixed case and looked up in lower case. The body arrives as it
    // is, without the "data" envelope that makeCloudCallHttp puts round its map.
    const ApiCallResponse own = await(ApiManager::requestWithBody(
        "POST", server.url("/x").toString(), { { "content-TYPE", "text/plain" } }, "plain"));
    EXPECT_EQ(own.statusCode, 401);
    EXPECT_EQ(server.requests()[1].header("content-type"), "text/plain");
    EXPECT_EQ(server.requests()[1].body, "plain");
}

} // namespace
} // namespace ivra::backend
