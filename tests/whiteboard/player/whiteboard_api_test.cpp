/*
 * Tests the whiteboard's client for its server functions and its live lesson listener. A test
 * queues scripted answers, awaits calls on the client, then compares both the parsed result and
 * the exact JSON that the local server received. Answers are used up in call order, so the n-th
 * reply belongs to the n-th request. The live lesson takes another path: it signs a user in,
 * writes that user's Firestore document and runs the posted events that deliver it to the
 * listener.
 */
#include "firebase/services/services_fixture.h"

#include <support/local_http_server.h>

#include <whiteboard/api/whiteboard_api.h>

#include <firebase/auth.h>
#include <firebase/firestore/firestore.h>

#include <limits>

namespace ivra::whiteboard {
namespace {

using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

// The five callables on a local server: each answer is the next of the script, as JSON text of
// the callable protocol's "result".
class WhiteboardApiTest : public ServicesTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the Firebase app, then the client built on it.
        // The server's address goes into the environment before a test makes its first call, so
        // that the requests arrive at the local server.
        ServicesTest::SetUp();
        api.emplace(&m_firebase.emplace(dataDir()).app());
        qputenv("IVRA_FUNCTIONS_URL", m_server.url("/ivraai-local/us-central1").toString().toUtf8());
    }

    // Queue the answer before awaiting the call that uses it: a request that finds the queue empty
    // is answered with a null result.
    void reply(const QByteArray &result) { m_replies << result; }
    // The data of the i-th request, as the server read it.
    [[nodiscard]] QByteArray requestData(qsizetype i) const
    {
        // The body is parsed and written out again, so tests compare compact JSON text in which
        // the order of the fields counts. A body that does not parse gives empty bytes, which
        // match no expected request.
        const auto body = Value::parseJson(m_server.requests()[i].body);
        return body ? (*body)["data"].toJsonText().toUtf8() : QByteArray();
    }
    [[nodiscard]] QByteArray requestPath(qsizetype i) const { return m_server.requests()[i].path; }

    // Declared ahead of the server, whose handler reads it: the list is built before the server
    // and destroyed after it.
    QList<QByteArray> m_replies;
    LocalHttpServer m_server { [this](LocalHttpExchange &exchange) {
        const QByteArray result = m_replies.isEmpty() ? QByteArray("null") : m_replies.takeFirst();
        // A script entry can also stand for a whole HTTP answer. In "HTTP 500 {...}" the three
        // characters from index 5 are the status, 500, and the text from index 9 is the body, sent
        // as it is without the "result" wrapper.
        if (result.startsWith("HTTP "))
            exchange.respond(result.mid(5, 3).toInt(), { { "Content-Type", "application/json" } }, result.mid(9));
        else
            exchange.respond(200, { { "Content-Type", "application/json" } }, "{\"result\":" + result + "}");
    } };
    std::optional<WhiteboardApi> api;
};

TEST_F(WhiteboardApiTest, ALessonRequestCarriesItsFieldsInOrder)
{
    // The spaces around the title are trimmed, and the empty second step is dropped, so two steps
    // in the answer become one in the lesson.
    reply(R"({"ok":true,"lesson":{"title":" Fractions ","language":"en","steps":[{"say":"Half"},{}]}})");
    LessonRequest request;
    request.question = QStringLiteral("What is a half?");
    request.fileUrl = QStringLiteral("https://files/a.pdf");
    request.fileName = QStringLiteral("a.pdf");
    request.sessionId = QStringLiteral("S123456789");
    request.locale = QStringLiteral("en");
    request.history = { LessonTurn { QStringLiteral("Q"), QStringLiteral("T"), QStringLiteral("S") } };
    request.liveId = QStringLiteral("L123456789");
    const auto lesson = await(api->lesson(request));
    ASSERT_TRUE(lesson.ok()) << lesson.error().code.toStdString();
    EXPECT_EQ(lesson.value().title, QStringLiteral("Fractions"));
    ASSERT_EQ(lesson.value().steps.size(), 1u);
    EXPECT_EQ(requestPath(0), "/ivraai-local/us-central1/whiteboardLesson");
    // The client adds "figures":1 itself; the request has no such field set. The rest is compared
    // as one string, so a renamed or reordered field fails here too.
    EXPECT_EQ(requestData(0),
        R"({"question":"What is a half?","fileUrl":"https://files/a.pdf","fileName":"a.pdf","sessionId":"S123456789",)"
        R"("locale":"en","history":[{"question":"Q","title":"T","spoken":"S"}],"liveId":"L123456789","figures":1})");
}

TEST_F(WhiteboardApiTest, AnswersThatAreNotOkFailWithTheirCode)
{
    // Each row is one answer and the error it must become. The flag ok must be a real boolean, a
    // numeric error code turns into text, and a blank title counts as none. Steps with nothing to
    // say or draw are dropped, and a lesson left with no steps is itself an error.
    const struct {
        const char *name;
        QByteArray reply;
        QString code;
        std::optional<QString> message;
        std::optional<QString> title;
    } cases[] = {
        { "ok as text", R"({"ok":"true","lesson":{}})", "unknown_error", {}, {} },
        { "care", R"({"ok":false,"error":"topic_care","message":"  Please talk to someone.  ","title":" "})",
            "topic_care", "Please talk to someone.", {} },
        { "not a map", R"([1,2])", "unknown_error", {}, {} },
        { "numeric error", R"({"error":429,"title":"Slow down"})", "429", {}, "Slow down" },
        { "no steps", R"({"ok":true,"lesson":{"steps":[{"say":""},{"draw":[]}]}})", "empty_lesson", {}, {} },
        { "server failure", R"(HTTP 500 {"error":{"status":"INTERNAL","message":"boom"}})", "internal: boom", {}, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reply(c.reply);
        const auto lesson
            = await(api->lesson(LessonRequest { .question = QStringLiteral("q"), .locale = QStringLiteral("ar") }));
        ASSERT_FALSE(lesson.ok());
        EXPECT_EQ(lesson.error().code, c.code);
        EXPECT_EQ(lesson.error().message, c.message);
        EXPECT_EQ(lesson.error().title, c.title);
        EXPECT_EQ(lesson.error().toString(), QStringLiteral("WhiteboardApiException: ") + c.code);
    }
}

TEST_F(WhiteboardApiTest, SpeechAndTranscription)
{
    // Two speech answers come first and two transcription answers after them, the same order as
    // the calls below.
    reply(R"({"ok":true,"audioBase64":"SUQzBA=="})");
    reply(R"({"ok":true,"audioBase64":null})");
    reply(R"({"ok":true,"text":"  two plus two  "})");
    reply(R"({"ok":true})");
    const auto audio = await(
        api->tts(QStringLiteral("Hello"), QStringLiteral("en"), QStringLiteral("ar"), QStringLiteral("female")));
    ASSERT_TRUE(audio.ok());
    EXPECT_EQ(audio.value(), QByteArray("ID3\x04"));
    // The third argument of tts is the locale and the fourth the voice, while the request names
    // the voice first: "ar" must arrive as locale and "female" as voice.
    EXPECT_EQ(requestData(0), R"({"text":"Hello","language":"en","voice":"female","locale":"ar"})");
    // An answer that says ok but holds null audio is an error, whereas a transcription without
    // text, the last case below, succeeds with an empty string.
    EXPECT_EQ(await(api->tts(QStringLiteral("Hi"), {}, {}, {})).error().code, QStringLiteral("empty_audio"));

    EXPECT_EQ(await(api->transcribe(QByteArray("RIFF"), QStringLiteral("en"))).value(), QStringLiteral("two plus two"));
    EXPECT_EQ(requestPath(2), "/ivraai-local/us-central1/whiteboardStt");
    EXPECT_EQ(requestData(2), R"({"audioBase64":"UklGRg==","mime":"audio/wav","locale":"en"})");
    EXPECT_EQ(await(api->transcribe(QByteArray("RIFF"), QStringLiteral("en"))).value(), QString());
}

TEST_F(WhiteboardApiTest, SavedSessionsAreReadLeniently)
{
    // Odd values are repaired rather than refused: 3.7 turns becomes 3 and the numeric id 7
    // becomes "7". Only the last two entries, one without an id and one that is no map, are left
    // out, so four of six remain.
    reply(R"({"ok":true,"sessions":[
        {"id":"a","title":"Cells","turnCount":3.7,"updatedAt":86400000},
        {"id":7},
        {"id":"big","turnCount":9223372036854775807,"updatedAt":1e300},
        {"id":"small","turnCount":-1e300,"updatedAt":-9223372036854775808},
        {"title":"no id"},
        "not a map"]})");
    const auto sessions = await(api->sessions());
    ASSERT_TRUE(sessions.ok());
    EXPECT_EQ(requestData(0), R"({"action":"list"})");
    ASSERT_EQ(sessions.value().size(), 4u) << "entries without an id or not maps are skipped";
    EXPECT_EQ(sessions.value()[0].turnCount, 3);
    EXPECT_EQ(sessions.value()[0].updatedAt, QDateTime::fromMSecsSinceEpoch(86400000).toLocalTime());
    EXPECT_EQ(sessions.value()[1].id, QStringLiteral("7"));
    EXPECT_EQ(sessions.value()[1].title, QString());
    // An entry without a turn count is taken to have one turn, and one without a date gets the
    // epoch.
    EXPECT_EQ(sessions.value()[1].turnCount, 1);
    EXPECT_EQ(sessions.value()[1].updatedAt.toMSecsSinceEpoch(), 0);
    // Numbers past any real count or date are held to the last one there is.
    EXPECT_EQ(sessions.value()[2].turnCount, std::numeric_limits<int>::max());
    EXPECT_TRUE(sessions.value()[2].updatedAt.isValid());
    // A negative count is held to 0, as a huge one is held to the largest int above.
    EXPECT_EQ(sessions.value()[3].turnCount, 0);
    EXPECT_TRUE(sessions.value()[3].updatedAt.isValid());

    reply(R"({"ok":true,"session":{"turns":[
        {"question":"First","lesson":{"steps":[{"say":"one"}]}},
        {"question":"Empty","lesson":{"steps":[]}},
        {"fileName":"sheet.pdf","lesson":{"steps":[{"say":"two"}]}}]}})");
    const auto turns = await(api->session(QStringLiteral("a"), QStringLiteral("en")));
    ASSERT_TRUE(turns.ok());
    EXPECT_EQ(requestData(1), R"({"action":"get","id":"a","figures":1,"locale":"en"})");
    // The turn whose lesson has no steps is dropped, so the third turn of the answer sits at index
    // 1. It has a file name but no question, which reads as an empty string.
    ASSERT_EQ(turns.value().size(), 2u);
    EXPECT_EQ(turns.value()[0].question, QStringLiteral("First"));
    EXPECT_EQ(turns.value()[1].question, QString());
    EXPECT_EQ(turns.value()[1].fileName, QStringLiteral("sheet.pdf"));

    reply(R"({"ok":true})");
    EXPECT_TRUE(await(api->deleteSession(QStringLiteral("a"))).ok());
    EXPECT_EQ(requestData(2), R"({"action":"delete","id":"a"})");
}

TEST_F(WhiteboardApiTest, SuggestionsKeepTheNonBlankTexts)
{
    // The number 3 and the empty string are skipped and the first text is trimmed, which leaves
    // two of the four entries.
    reply(R"({"ok":true,"suggestions":["  Photosynthesis  ",3,"","Plate tectonics"]})");
    reply(R"({"ok":true,"suggestions":"not a list"})");
    const auto ideas = await(api->suggestions(QStringLiteral("en"), QStringLiteral("Biology")));
    ASSERT_TRUE(ideas.ok());
    EXPECT_EQ(ideas.value().suggestions,
        (QStringList { QStringLiteral("Photosynthesis"), QStringLiteral("Plate tectonics") }));
    EXPECT_EQ(requestData(0), R"({"locale":"en","major":"Biology"})");
    // A suggestions value that is not a list gives an empty list, not an error. The empty major is
    // left out of the request altogether instead of being sent as "".
    EXPECT_TRUE(await(api->suggestions(QStringLiteral("ar"), QString())).value().suggestions.isEmpty());
    EXPECT_EQ(requestData(1), R"({"locale":"ar"})");
    EXPECT_EQ(requestPath(1), "/ivraai-local/us-central1/whiteboardSuggest");
}

TEST_F(WhiteboardApiTest, TheLiveLessonFollowsItsOwnDocument)
{
    std::vector<Lesson> seen;
    // This listener starts while nobody is signed in. It writes to the same vector as the later
    // one, so the single lesson counted at the end also shows that this one delivered nothing.
    Subscription signedOut = api->liveLesson(QStringLiteral("L1")).listen([&](const Lesson &l) { seen.push_back(l); });
    runPosted();

    auto &auth = firebase::Auth::instance();
    auth.setPasswordHashIterations(10);
    ASSERT_TRUE(await(auth.createUserWithEmailAndPassword("lina@example.com", "secret-pw1")).ok());
    Subscription live = api->liveLesson(QStringLiteral("L1")).listen([&](const Lesson &l) { seen.push_back(l); });
    const auto document = firebase::Firestore::instance().doc(
        QStringLiteral("users/%1/whiteboard_live/current").arg(auth.currentUser()->uid));
    // The document carries liveId L0 while the listener asked for L1, so its lesson must be held
    // back although the path is the right one.
    ASSERT_TRUE(
        await(document.set({ { "liveId", "L0" }, { "title", "Old" }, { "steps", ValueList { R"({"say":"x"})" } } }))
            .ok());
    runPosted();
    EXPECT_TRUE(seen.empty()) << "another question's document is not ours";

    // Steps may be JSON text or maps. Of these three the second does not parse, so "two" moves up
    // to index 1.
    ASSERT_TRUE(
        await(document.set({ { "liveId", "L1" }, { "title", "Cells" }, { "language", "en" },
                  { "steps", ValueList { R"({"say":"one"})", R"({"say": broken)", ValueMap { { "say", "two" } } } } }))
            .ok());
    runPosted();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, QStringLiteral("Cells"));
    ASSERT_EQ(seen[0].steps.size(), 2u) << "the broken step is left out";
    EXPECT_EQ(seen[0].steps[1].say, QStringLiteral("two"));
}

} // namespace
} // namespace ivra::whiteboard
