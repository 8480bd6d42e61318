/*
 * Runs writeLectureSummary and editLectureSummary end to end against an embedded document store
 * and a local HTTP server. A test picks the server's answer through the fixture's status and
 * reply, awaits the call, then checks both the prompts that reached the server and the lecture
 * document left in the store. The fixture seeds that document with an old summary, so an unwanted
 * write shows up as a difference.
 */
#include "support/local_http_server.h"

#include <lectures/lecture_summary.h>

#include <backend/records/recording_record.h>

#include <firebase/firebase_app.h>
#include <firebase/firestore/firestore.h>

#include <support/fake_services.h>
#include <support/virtual_time.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace ivra::lectures::test {
namespace {

// The embedded store with a signed-in student, and a callable server on 127.0.0.1 that answers
// every call with reply and keeps the prompts it was sent.
class LectureSummaryTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_FALSE(m_services.signUpStudent().isEmpty());
        // The server member already exists when SetUp runs, so its URL is known here; it has to be
        // in the environment before a test makes its first call.
        qputenv("IVRA_FUNCTIONS_URL", server.url("/ivraai-local/us-central1").toString().toUtf8());
        lecture = backend::RecordingRecord::collection(firebase::Firestore::instance()).doc(QStringLiteral("l1"));
        ASSERT_TRUE(ivra::test::await(lecture.set({ { QStringLiteral("summary"), QStringLiteral("Old summary") } })));
    }
    // The environment outlives the fixture, while the server behind this URL goes with it.
    void TearDown() override { qunsetenv("IVRA_FUNCTIONS_URL"); }

    // Returns the whole document, so comparing it with a full map also catches fields that were
    // added.
    [[nodiscard]] ValueMap stored() const { return ivra::test::await(lecture.get())->data; }

    firebase::DocumentRef lecture; // made once the store is up
    // The handler reads status and reply as each request arrives, so a test can change them
    // between calls.
    int status = 200;
    QByteArray reply = R"({"result": "New summary"})";
    QStringList prompts;
    // Declared after the members its handler uses through this, so it is built after them and
    // destroyed before them.
    ivra::test::LocalHttpServer server { [this](ivra::test::LocalHttpExchange &exchange) {
        const QJsonObject call = QJsonDocument::fromJson(exchange.request().body).object();
        // Adds one entry per request, even when the prompt is missing and reads as an empty
        // string, so the size of prompts counts calls.
        prompts << call.value(QStringLiteral("data")).toObject().value(QStringLiteral("prompt")).toString();
        exchange.respond(status, { { "Content-Type", "application/json" } }, reply);
    } };

private:
    ivra::test::FakeServices m_services;
};

TEST_F(LectureSummaryTest, TheSummaryIsAskedForWithTheExactPromptAndStoredAsSummarized)
{
    const Result<QString> written = ivra::test::await(
        writeLectureSummary(&firebase::FirebaseApp::instance(), lecture, QStringLiteral("Cells make ATP.")));
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, QStringLiteral("New summary"));
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("summarize the provided transcript in a clear")));
    EXPECT_TRUE(prompts[0].endsWith(QStringLiteral("respond in english...etc)    Cells make ATP.")));
    EXPECT_EQ(stored().value(QStringLiteral("summary")), Value(QStringLiteral("New summary")));
    EXPECT_EQ(stored().value(QStringLiteral("summarized")), Value(true));
}

TEST_F(LectureSummaryTest, ABlankTranscriptOrAnAnswerThatIsNotTextWritesNothing)
{
    const struct {
        const char *name;
        QString transcript;
        int status;
        QByteArray reply;
        // Requests expected: 0 means the input is refused before anything is sent, 1 that the
        // answer itself was rejected.
        int calls;
        QString code;
    } cases[] = {
        { "blank transcript", QStringLiteral("  \n "), 200, R"({"result": "Made up"})", 0, kNoTextCode },
        { "a map", QStringLiteral("Cells"), 200, R"({"result": {"text": "x"}})", 1, kNotTextCode },
        { "nothing", QStringLiteral("Cells"), 200, R"({"result": null})", 1, kNotTextCode },
        { "blank text", QStringLiteral("Cells"), 200, R"({"result": "  "})", 1, kNotTextCode },
        { "a failed call", QStringLiteral("Cells"), 500, R"({"error": {"status": "INTERNAL", "message": "x"})", 1,
            QStringLiteral("internal") },
    };
    for (const auto &c : cases) {
        // Without this the counts would add up across cases, and the second would see its own call
        // plus any earlier one.
        prompts.clear();
        status = c.status;
        reply = c.reply;
        const Result<QString> written
            = ivra::test::await(writeLectureSummary(&firebase::FirebaseApp::instance(), lecture, c.transcript));
        ASSERT_FALSE(written) << c.name;
        EXPECT_EQ(written.error().code, c.code) << c.name;
        EXPECT_EQ(prompts.size(), c.calls) << c.name;
        // Equality of the whole map proves that the old summary survived and that no summarized
        // field appeared; it also leaves the next case the same starting document.
        EXPECT_EQ(stored(), ValueMap({ { QStringLiteral("summary"), QStringLiteral("Old summary") } })) << c.name;
    }
}

TEST_F(LectureSummaryTest, SimplerAndStructureRewriteOnlyTheSummary)
{
    const struct {
        SummaryEdit edit;
        const char *prompt;
    } cases[] = {
        { SummaryEdit::Simpler,
            "rephrase the following summary in an easier to understand way (respond with just the rephrased summary "
            "dont add any other thing for example dont say \"okay here is the summary\")  (dont include special "
            "chracters or *)   " },
        { SummaryEdit::Structure,
            "structure the following summary in an easier to understand way (respond with just the new summary dont "
            "add any other thing for example dont say \"okay here is the summary\")  (dont include special chracters "
            "or *)   " },
    };
    for (const auto &c : cases) {
        prompts.clear();
        ASSERT_TRUE(ivra::test::await(
            editLectureSummary(&firebase::FirebaseApp::instance(), lecture, QStringLiteral("Old summary"), c.edit)));
        ASSERT_EQ(prompts.size(), 1);
        // The summary follows the instruction directly; the three spaces between them belong to
        // the expected prompt.
        EXPECT_EQ(prompts[0], QString::fromUtf8(c.prompt) + QStringLiteral("Old summary"));
        // Unlike writeLectureSummary, an edit adds no summarized field.
        EXPECT_EQ(stored(), ValueMap({ { QStringLiteral("summary"), QStringLiteral("New summary") } }));
        // Puts the old text back, so the second edit has to write the new summary itself instead
        // of finding it left by the first.
        ASSERT_TRUE(ivra::test::await(lecture.set({ { QStringLiteral("summary"), QStringLiteral("Old summary") } })));
    }
    // The server would still answer 200 with a usable summary, so the failure below comes from
    // refusing the empty text, before any request.
    prompts.clear();
    EXPECT_FALSE(ivra::test::await(
        editLectureSummary(&firebase::FirebaseApp::instance(), lecture, QString(), SummaryEdit::Simpler)));
    EXPECT_TRUE(prompts.isEmpty());
}

} // namespace
} // namespace ivra::lectures::test
