#include "services_fixture.h"

#include <support/local_http_server.h>

#include <firebase/http_stream.h>

using namespace ivra;
using namespace ivra::firebase;
using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

namespace {

struct BodyEvents {
    QList<QByteArray> chunks;
    QStringList errors;
    bool done = false;
    Subscription subscription;

    explicit BodyEvents(const Stream<QByteArray> &body)
        : subscription(body.listen([this](const QByteArray &c) { chunks << c; },
            [this](const Error &e) { errors << e.code; }, [this] { done = true; }))
    {
    }
};

using HttpStreamTest = ServicesTest;

} // namespace

TEST_F(HttpStreamTest, PostDeliversEachChunkAsItArrives)
{
    LocalHttpServer server([](LocalHttpExchange &exchange) {
        exchange.beginBody(200, { { "Content-Type", "text/event-stream" } });
    });
    const HttpHeaders headers = { { "authorization", "Bearer T" }, { "Content-Type", "application/json" } };
    const QByteArray body = R"({"data":{"callName":"CreateStructuredChatCompletionCall"}})";
    const auto response = await(streamedRequest("POST", server.url("/ffPrivateApiCallV2"), headers, body));
    ASSERT_TRUE(response.ok()) << response.error().toString().toStdString();
    EXPECT_EQ(response->statusCode, 200);
    EXPECT_TRUE(
        std::ranges::count(response->headers, std::pair<QString, QString> { "Content-Type", "text/event-stream" }));

    const auto &request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/ffPrivateApiCallV2");
    EXPECT_EQ(request.header("authorization"), "Bearer T");
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(request.body, body);

    BodyEvents events(response->body);
    LocalHttpExchange *exchange = server.lastExchange();
    exchange->sendBody("data: a\n\n");
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return events.chunks.size() == 1; }));
    EXPECT_FALSE(events.done);
    exchange->sendBody("data: b\n\n");
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return events.chunks.size() == 2; }));
    EXPECT_FALSE(events.done);
    exchange->endBody();
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return events.done; }));
    EXPECT_EQ(events.chunks, (QList<QByteArray> { "data: a\n\n", "data: b\n\n" }));
    EXPECT_TRUE(events.errors.isEmpty());
}

TEST_F(HttpStreamTest, ErrorStatusIsAnAnswerWithItsBody)
{
    LocalHttpServer server([](LocalHttpExchange &exchange) { exchange.respond(500, {}, "proxy failed"); });
    const auto response = await(streamedRequest("POST", server.url("/x"), {}, "{}"));
    ASSERT_TRUE(response.ok());
    EXPECT_EQ(response->statusCode, 500);
    // Bytes that came before anyone listened wait for the first listener.
    BodyEvents events(response->body);
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return events.done; }));
    EXPECT_EQ(events.chunks.join(), "proxy failed");
    EXPECT_TRUE(events.errors.isEmpty());
}

// The caller may drop an error answer as soon as its status is in (the chat does), while Qt's
// network thread still has the status's error or the dropped connection to report: the reply must
// go without Qt being told two errors ("QNetworkReplyImplPrivate::error ... called once"), which
// the test main fails as a warning. The order depends on the threads, so the case runs a few times.
TEST_F(HttpStreamTest, AnErrorAnswerDroppedBeforeItsEndGoesQuietly)
{
    struct Case {
        const char *name;
        bool sendsItAll; // else the connection drops mid-body
    };
    const Case cases[] = { { "the whole answer at once", true }, { "a body cut short", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server([&c](LocalHttpExchange &exchange) {
            if (c.sendsItAll)
                return exchange.respond(500, {}, "proxy failed");
            exchange.beginBody(500, {}, 100);
            exchange.sendBody("proxy");
            exchange.dropConnection();
        });
        for (int i = 0; i < 20; ++i) {
            {
                const auto response = await(streamedRequest("POST", server.url("/x"), {}, "{}"));
                ASSERT_TRUE(response.ok());
                EXPECT_EQ(response->statusCode, 500);
            }
            // Nobody holds the body any more: the reply goes, with whatever Qt still had to report.
            (void)ivra::test::runWithoutTime([] { return false; });
        }
    }
}

TEST_F(HttpStreamTest, FailuresBeforeAndAfterTheStart)
{
    // Declared longer than what comes, so the drop is a broken body for certain.
    LocalHttpServer server([](LocalHttpExchange &exchange) { exchange.beginBody(200, {}, 1000); });
    const auto response = await(streamedRequest("POST", server.url("/x"), {}, "{}"));
    ASSERT_TRUE(response.ok());
    BodyEvents events(response->body);
    server.lastExchange()->sendBody("data: a\n");
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return events.chunks.size() == 1; }));
    server.lastExchange()->dropConnection();
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return events.done; }));
    EXPECT_EQ(events.errors, QStringList { "unavailable" });

    const QUrl closedUrl = server.url("/x");
    server.close();
    const auto refused = await(streamedRequest("POST", closedUrl, {}, "{}"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, "unavailable");
}
