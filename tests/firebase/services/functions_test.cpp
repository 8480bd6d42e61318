/*
 * Checks callable functions from the request on the wire to the value or error code the caller
 * gets. A LocalHttpServer plays the service: its handler answers, drops or ignores a request, and
 * its list of requests shows what was sent. useBaseUrl() names the server in an environment
 * variable that is read after Functions has been built, so one object can be pointed at several
 * servers in turn. Deadlines run on the virtual clock. isReady() shows whether a call has ended,
 * and await() gives its outcome.
 */
#include "services_fixture.h"

#include <support/local_http_server.h>
#include <support/virtual_time.h>

#include <firebase/callable_protocol.h>
#include <firebase/functions.h>
#include <firebase/network.h>
#include <firebase/service_bounds.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

using namespace ivra;
using namespace ivra::firebase;
using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

namespace {

class FunctionsTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // auth is a member and already built when SetUp() runs, so its hashing is made cheap here,
        // before a test creates an account.
        auth.setPasswordHashIterations(10);
    }
    // The URL ends with project and region; the function's name is added as the last part of the
    // path. The server must have been created first, since its address goes into the variable.
    void useBaseUrl(const LocalHttpServer &server)
    {
        qputenv("IVRA_FUNCTIONS_URL", server.url("/ivraai-local/us-central1").toString().toUtf8());
    }

    // Declared before functions, which keeps a pointer to it: members are destroyed in reverse
    // order, so auth outlives its user.
    EmbeddedAuth auth { dataDir() };
    Functions functions { QStringLiteral("us-central1"), &auth };
};

TEST_F(FunctionsTest, CallSendsTheCallableRequestAndReadsTheResult)
{
    LocalHttpServer server([](LocalHttpExchange &exchange) {
        exchange.respond(
            200, { { "Content-Type", "application/json" } }, R"({"result":{"answer":"x = 2","steps":[1,2.5]}})");
    });
    useBaseUrl(server);
    ASSERT_TRUE(await(auth.createUserWithEmailAndPassword("lina@example.com", "secret-pw1")).ok());
    // Fetched before the call to compare with the bearer in the request. The token is fresh, so
    // the call gets this same one instead of a renewed one.
    const QString token = *await(auth.getIdToken());

    const auto result
        = await(functions.httpsCallable("processAcademicText").call(ValueMap { { "prompt", "Solve" }, { "n", 3 } }));
    ASSERT_TRUE(result.ok()) << result.error().toString().toStdString();
    EXPECT_EQ(*result, Value(ValueMap { { "answer", "x = 2" }, { "steps", ValueList { 1, 2.5 } } }));

    ASSERT_EQ(server.requests().size(), 1);
    const auto &request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/ivraai-local/us-central1/processAcademicText");
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(request.header("authorization"), "Bearer " + token.toUtf8());
    // The arguments are wrapped in "data" and keep the order they were given in, just as the
    // reply's value was taken out of "result".
    EXPECT_EQ(request.body, R"({"data":{"prompt":"Solve","n":3}})");

    // Signed out, the call goes without a bearer.
    ASSERT_TRUE(await(auth.signOut()).ok());
    ASSERT_TRUE(await(functions.httpsCallable("processAcademicText").call()).ok());
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].header("authorization"), "");
    // A call without arguments sends an explicit null instead of leaving the member out.
    EXPECT_EQ(server.requests()[1].body, R"({"data":null})");
}

TEST_F(FunctionsTest, RepliesMapToResultsAndErrorCodes)
{
    struct Case {
        int status;
        QByteArray body;
        const char *code; // "ok" for a result
        QString message;
    };
    // An error object in the body decides over the HTTP status: DEADLINE_EXCEEDED arrives with a
    // 500 and keeps its own code. A status name that is not known becomes internal. Without such a
    // body the HTTP status decides, so 503 gives unavailable. A 200 without a result is an error
    // too, while a result of null is a valid value.
    const Case cases[] = {
        { 400, R"({"error":{"status":"INVALID_ARGUMENT","message":"bad prompt","details":{"field":"prompt"}}})",
            "invalid-argument", "bad prompt" },
        { 404, R"({"error":{"status":"NOT_FOUND","message":"no such function"}})", "not-found", "no such function" },
        { 500, R"({"error":{"status":"DEADLINE_EXCEEDED","message":"slow"}})", "deadline-exceeded", "slow" },
        { 500, R"({"error":{"status":"TEAPOT","message":"?"}})", "internal", "?" },
        { 200, "<html>oops</html>", "internal", "Response is not valid JSON object." },
        { 200, R"({"data":1})", "internal", "Response is missing data field." },
        { 503, "", "unavailable", "The function answered with HTTP status 503." },
        { 500, "<html>Internal Server Error</html>", "internal", "The function answered with HTTP status 500." },
        { 200, R"({"result":null})", "ok", "" },
    };
    for (const Case &c : cases) {
        // Turning a reply into a result needs just the status and the body, so the rows run
        // without a server.
        const Result<Value> result = callableResult(c.status, c.body);
        EXPECT_EQ(result ? QStringLiteral("ok") : result.error().code, c.code) << c.body.constData();
        if (!result) {
            EXPECT_EQ(result.error().message, c.message) << c.body.constData();
        }
    }
    // A server's endless message is cut, never inside a surrogate pair.
    const QString endless = QString(kMaxServiceMessageUnits - 1, u'x') + QStringLiteral("😀") + QString(100000, u'y');
    const Result<Value> flooded = callableResult(500,
        Value(ValueMap { { "error", ValueMap { { "status", "INTERNAL" }, { "message", endless } } } })
            .toJsonText()
            .toUtf8());
    EXPECT_EQ(flooded.error().message, QString(kMaxServiceMessageUnits - 1, u'x'));

    // The same over the wire, details included.
    LocalHttpServer server([&](LocalHttpExchange &exchange) { exchange.respond(400, {}, cases[0].body); });
    useBaseUrl(server);
    const auto result = await(functions.httpsCallable("liveQuiz").call(ValueMap {}));
    ASSERT_FALSE(result.ok());
    // The loop above does not compare details, so the whole Error is compared here. The reply is
    // cases[0], so the row with details has to stay first.
    EXPECT_EQ(result.error(), (Error { "invalid-argument", "bad prompt", ValueMap { { "field", "prompt" } } }));
}

TEST_F(FunctionsTest, NoBaseUrlFailsAtOnceAndThePreferenceIsABaseUrl)
{
    auto pending = functions.httpsCallable("addUser").call(ValueMap {});
    // The failure is there as soon as call() returns, before the event loop has run.
    EXPECT_TRUE(pending.isReady());
    const auto result = await(std::move(pending));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, "unavailable");
    EXPECT_TRUE(result.error().message.startsWith("No functions URL is configured"));
    EXPECT_EQ(functions.projectFunctionsUrl("ffPrivateApiCallV2").error().code, "unavailable");

    // The existing Functions object picks the preference up, so it is read after construction. Its
    // trailing slash must not be doubled when the function's name is added.
    Preferences::instance().setString("ivra_functions_url", "http://127.0.0.1:5001/ivraai-local/us-central1/");
    EXPECT_EQ(functions.projectFunctionsUrl("ffPrivateApiCallV2")->toString(),
        "http://127.0.0.1:5001/ivraai-local/us-central1/ffPrivateApiCallV2");
}

// Calls carry the ID token: plain HTTP to another machine would send it in clear.
TEST_F(FunctionsTest, PlainHttpIsOnlyForThisMachine)
{
    // The host has to be parsed, not matched by its first characters: a loopback address can be
    // the start of a longer name or the user part before an "@", with the real host after it.
    // Scheme and host are compared without regard to case. HTTPS may go to another machine, but
    // other schemes, a missing host and an address without a scheme are refused.
    const struct {
        const char *base;
        bool accepted;
    } cases[] = {
        { "https://functions.example.com/ivraai/us-central1", true },
        { "https://192.168.1.20:5001/p", true },
        { "http://127.0.0.1:5001/ivraai-local/us-central1/", true },
        { "http://127.0.0.2/p", true },
        { "http://localhost:5001/p", true },
        { "http://LocalHost/p", true },
        { "http://[::1]:5001/p", true },
        { "http://functions.example.com/p", false },
        { "HTTP://functions.example.com/p", false },
        { "http://192.168.1.20:5001/p", false },
        { "http://0.0.0.0:5001/p", false },
        { "http://[::ffff:8.8.8.8]/p", false },
        { "http://127.0.0.1.example.com/p", false },
        { "http://localhost.example.com/p", false },
        { "http://127.0.0.1@example.com/p", false },
        { "http://127.0.0.1%2F@example.com/p", false },
        { "ftp://127.0.0.1/p", false },
        { "https:///p", false },
        { "127.0.0.1:5001/p", false },
    };
    // Both places a base can come from go through the same rows. The setting is the name that the
    // logged refusal must contain, so that the reader knows which one to correct.
    const struct {
        const char *setting;
        std::function<void(const QString &)> set;
    } sources[] = {
        { "IVRA_FUNCTIONS_URL", [](const QString &base) { qputenv("IVRA_FUNCTIONS_URL", base.toUtf8()); } },
        { "\"ivra_functions_url\"",
            [](const QString &base) {
                // The variable still holds the last base of the first source and could be used in
                // place of the preference.
                qunsetenv("IVRA_FUNCTIONS_URL");
                Preferences::instance().setString("ivra_functions_url", base);
            } },
    };
    for (const auto &source : sources) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(source.setting) + " = " + c.base);
            source.set(QString::fromUtf8(c.base));
            // Makes the one line expected below the work of this row.
            m_log.clear();
            const Result<QUrl> url = functions.projectFunctionsUrl("addUser");
            EXPECT_EQ(url.ok(), c.accepted);
            if (c.accepted) {
                EXPECT_TRUE(m_log.lines().isEmpty());
                // Accepted rows end here: a call would go to addresses where the test has no
                // server.
                continue;
            }
            EXPECT_EQ(url.error().code, "unavailable");
            ASSERT_EQ(m_log.lines().size(), 1);
            EXPECT_TRUE(m_log.lines()[0].contains(source.setting)) << m_log.lines()[0].toStdString();
            // The log and the caller get the same text, so what is shown on screen can be found in
            // the log.
            EXPECT_EQ(m_log.lines()[0], url.error().message);
            // A call fails at once, as when no URL is set: nothing is sent anywhere.
            auto pending = functions.httpsCallable("addUser").call(ValueMap {});
            ASSERT_TRUE(pending.isReady());
            EXPECT_EQ(await(std::move(pending)).error().code, "unavailable");
        }
    }
}

TEST_F(FunctionsTest, SilentServerGivesDeadlineExceededAndNoServerGivesUnavailable)
{
    LocalHttpServer silent([](LocalHttpExchange &) {});
    useBaseUrl(silent);
    // The call brings its own limit of 540000 ms, which is nine minutes.
    auto pending = functions.httpsCallable("solveAcademicProblemFromImagePro", { 540000 }).call(ValueMap {});
    // The request has to reach the server before the clock moves. This runs the events without
    // using up any of the limit.
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return silent.requests().size() == 1; }));
    // Pins the boundary: at 539999 ms the call still waits, and one millisecond later it ends.
    m_clock->advance(539999);
    EXPECT_FALSE(pending.isReady());
    m_clock->advance(1);
    const auto late = await(std::move(pending));
    ASSERT_FALSE(late.ok());
    EXPECT_EQ(late.error().code, "deadline-exceeded");

    LocalHttpServer gone([](LocalHttpExchange &) {});
    useBaseUrl(gone);
    // Closed after its URL was taken, so the address is well formed but nobody listens there.
    gone.close();
    EXPECT_EQ(await(functions.httpsCallable("addFcmToken").call(ValueMap {})).error().code, "unavailable");
}

// Only a call the server never answered is a lost connection; an error answer, "unavailable"
// included, is the server's word.
TEST_F(FunctionsTest, OnlyACallWithoutAnAnswerCountsAsNotAnswered)
{
    // The third row's error has the code unavailable, the same as a lost connection. The code
    // alone therefore cannot separate the two, and isCallNotAnswered() has to.
    const struct {
        const char *name;
        std::function<void(LocalHttpExchange &)> answer;
        bool notAnswered;
    } cases[] = {
        { "503", [](LocalHttpExchange &e) { e.respond(503, {}, {}); }, false },
        { "404", [](LocalHttpExchange &e) { e.respond(404, {}, "Cannot POST /liveQuiz"); }, false },
        { "500 in the callable form",
            [](LocalHttpExchange &e) { e.respond(500, {}, R"({"error":{"status":"UNAVAILABLE","message":"busy"}})"); },
            false },
        { "dropped", [](LocalHttpExchange &e) { e.dropConnection(); }, true },
    };
    for (const auto &c : cases) {
        LocalHttpServer server([&c](LocalHttpExchange &exchange) { c.answer(exchange); });
        useBaseUrl(server);
        const auto result = await(functions.httpsCallable("liveQuiz").call(ValueMap {}));
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(isCallNotAnswered(result.error()), c.notAnswered) << c.name;
    }
    LocalHttpServer gone([](LocalHttpExchange &) {});
    useBaseUrl(gone);
    gone.close();
    // A connection that could not be made counts the same as one dropped after the request.
    EXPECT_TRUE(isCallNotAnswered(await(functions.httpsCallable("liveQuiz").call(ValueMap {})).error()));
}

// At exit the manager deletes its replies without a finished signal; aborting first lets the
// calls end instead of waiting for good.
TEST_F(FunctionsTest, AbortedRequestsEndTheirCallsAtOnce)
{
    LocalHttpServer silent([](LocalHttpExchange &) {});
    useBaseUrl(silent);
    auto first = functions.httpsCallable("processAcademicText").call(ValueMap {});
    auto second = functions.httpsCallable("liveQuiz").call(ValueMap {});
    // Both requests must be under way, or the abort would not be tested on a waiting call.
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return silent.requests().size() == 2; }));
    abortNetworkRequests();
    // Looked at before the event loop runs again: both calls must have ended by the time
    // abortNetworkRequests() returns.
    ASSERT_TRUE(first.isReady() && second.isReady());
    EXPECT_EQ(await(std::move(first)).error().code, "unavailable");
    EXPECT_EQ(await(std::move(second)).error().code, "unavailable");
}

// A page that goes takes its call with it: nothing is left waiting for the server's answer, and
// its caller goes on only once the page is gone for good (a widget's QPointers still hold it
// while it emits destroyed).
TEST_F(FunctionsTest, ACallEndsWhenItsOwnerGoes)
{
    LocalHttpServer silent([](LocalHttpExchange &) {});
    useBaseUrl(silent);
    auto *page = new QWidget;
    // Empty until the coroutine resumes, so a caller that never went on is told apart from one
    // that found the page still there.
    std::optional<bool> pageGoneWhenResumed;
    // What the coroutine needs comes in as parameters, which are copied into its frame. Captures
    // would live in the lambda, a temporary that is gone after this statement, while the coroutine
    // resumes much later.
    auto caller
        = [](HttpsCallable callable, QPointer<QWidget> owner, std::optional<bool> *gone) -> QCoro::Task<Result<Value>> {
        // The page is passed as the call's owner, which ties the call to its life. The QPointer is
        // read again after the wait, because the page may have been deleted meanwhile.
        Result<Value> answer = co_await callable.call(ValueMap {}, owner.data());
        *gone = owner.isNull();
        co_return answer;
    }(functions.httpsCallable("liveQuiz"), page, &pageGoneWhenResumed);
    // Waits until the request is at the server, so that the deletion meets a call in progress.
    ASSERT_TRUE(ivra::test::runVirtual(
        *m_clock, [&] { return silent.requests().size() == 1; }, 0));
    EXPECT_FALSE(caller.isReady());
    delete page;
    // A call ended by its owner has a code of its own and is not reported as a failed connection.
    EXPECT_EQ(await(std::move(caller)).error().code, kCallCancelled);
    EXPECT_EQ(pageGoneWhenResumed, true);
}

} // namespace
