/*
 * Runs the study translations against a local HTTP server and checks both the prompts sent and the
 * results returned. Each test gives the server a handler that decides the answer, points the fake
 * services at it with useServer, and only then translates. A question or card is translated as
 * several requests, one for each text, so the number of requests shows which parts were sent.
 */
#include "study_fixture.h"

#include <study_sets/study_translate.h>

#include <core/value.h>

namespace ivra::study::test {
namespace {

using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

class StudyTranslateTest : public StudyTest { };

TEST_F(StudyTranslateTest, RequestCarriesThePlayersPromptAndTheAnswerIsTrimmed)
{
    // The raw string is JSON text, so its \n becomes a real newline once parsed, and the trim has
    // to remove it along with the spaces.
    LocalHttpServer server([](LocalHttpExchange &exchange) { respondWith(exchange, R"("  hola \n")"); });
    useServer(server);
    EXPECT_EQ(await(studyTranslate(&fakeServices.firebase(), QStringLiteral("hello"), QStringLiteral("Spanish"))),
        std::optional<QString>(QStringLiteral("hola")));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, "/ivraai-local/us-central1/processAcademicText");
    EXPECT_EQ(promptOf(server.requests()[0]),
        "Translate the following text to Spanish (your response should only be the translated text nothing else)  "
        "hello")
        << "two spaces before the text";

    // The result is the original " \n", not an empty text, so the trimming applies to answers
    // only.
    EXPECT_EQ(await(studyTranslate(&fakeServices.firebase(), QStringLiteral(" \n"), QStringLiteral("Spanish"))),
        std::optional<QString>(QStringLiteral(" \n")))
        << "a blank text comes back unchanged";
    EXPECT_EQ(server.requests().size(), 1) << "and is not sent";
}

TEST_F(StudyTranslateTest, NoDataOrDataThatIsNotTextIsAFailure)
{
    // The handler holds references to these two and reads them when a request arrives, so each
    // case sets them before it calls.
    int status = 200;
    QByteArray result;
    LocalHttpServer server([&](LocalHttpExchange &exchange) { respondWith(exchange, result, status); });
    useServer(server);
    struct Case {
        const char *name;
        int status;
        QByteArray result;
    };
    // Apart from the server error, the cases arrive with status 200, so the type of the data alone
    // makes them fail. The number and the list are not converted to text, even though the list
    // holds a string.
    const Case cases[] = {
        { "server error", 500, R"({"error":{"status":"INTERNAL","message":"boom"}})" },
        { "null", 200, "null" },
        { "map", 200, R"({"text":"hola"})" },
        { "number", 200, "42" },
        { "list", 200, R"(["hola"])" },
    };
    for (const Case &c : cases) {
        status = c.status;
        result = c.result;
        EXPECT_EQ(await(studyTranslate(&fakeServices.firebase(), QStringLiteral("hello"), QStringLiteral("Spanish"))),
            std::nullopt)
            << c.name;
    }
}

TEST_F(StudyTranslateTest, AQuestionIsTranslatedWholeAndItsDashesAreKept)
{
    LocalHttpServer server([](LocalHttpExchange &exchange) {
        // Answers with the upper-case form of the text found after the prompt's first double
        // space, so "...nothing else)  paris" gives "PARIS". Each result thus shows which text it
        // was made from.
        const QString prompt = promptOf(exchange.request());
        const QString text = prompt.mid(prompt.indexOf(QStringLiteral("  ")) + 2);
        respondWith(exchange, Value(text.toUpper()).toJsonText().toUtf8());
    });
    useServer(server);
    const QuizzQuestionStruct question(
        QStringLiteral("capital?"), QStringList { "-", "paris", "rome" }, 1, QStringLiteral("it is"), {});
    const std::optional<QuizTranslation> translated
        = await(translateQuizQuestion(&fakeServices.firebase(), question, QStringLiteral("French")));
    ASSERT_TRUE(translated);
    EXPECT_EQ(*translated, (QuizTranslation { "CAPITAL?", { "-", "PARIS", "ROME" }, "IT IS" }));
    // Question, two options and explanation make four. Upper case leaves "-" unchanged, so only
    // this count can tell that the dash was skipped.
    EXPECT_EQ(server.requests().size(), 4) << "the dash is not sent";

    const std::optional<StudyCard> card
        = await(translateStudyCard(&fakeServices.firebase(), { "cell", "-" }, QStringLiteral("French")));
    EXPECT_EQ(card, std::optional<StudyCard>(StudyCard { "CELL", "-" })) << "a card's dash is translated like any text";
    // Both sides of the card were sent, "-" included: four plus two.
    EXPECT_EQ(server.requests().size(), 6);
}

TEST_F(StudyTranslateTest, OneFailedPartFailsTheWholeQuestion)
{
    LocalHttpServer server([](LocalHttpExchange &exchange) {
        // Only the prompt that ends in "rome" gets null; the other parts are answered with "ok",
        // so a single failure has to void the whole result.
        const bool option = promptOf(exchange.request()).endsWith(QStringLiteral("rome"));
        respondWith(exchange, option ? QByteArray("null") : QByteArray(R"("ok")"));
    });
    useServer(server);
    const QuizzQuestionStruct question(QStringLiteral("capital?"), QStringList { "paris", "rome" }, 1, {}, {});
    EXPECT_EQ(await(translateQuizQuestion(&fakeServices.firebase(), question, QStringLiteral("French"))), std::nullopt);
    // The same holds for a card, here with the failure on its first side.
    EXPECT_EQ(
        await(translateStudyCard(&fakeServices.firebase(), { "rome", "x" }, QStringLiteral("French"))), std::nullopt);
}

} // namespace
} // namespace ivra::study::test
