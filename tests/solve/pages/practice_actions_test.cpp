/*
 * Follows the two practice actions from button to result: similar() on a solution page, which
 * opens the quiz page, and showSolution() on the quiz page, which opens the worked solution. A
 * scripted local server answers, and the tests compare the exact data sent, the page stack and the
 * query handed to the next page. start() has to run before calls() or sent() is read, since it
 * sets the point they count from.
 */
#include "pages_env.h"

#include <solve/pages/detailedquiz_widget.h>
#include <solve/pages/page_params.h>
#include <solve/pages/practice_calls.h>
#include <solve/pages/quiz_widget.h>
#include <solve/pages/soltiionpage2_widget.h>
#include <solve/screens/solve_texts.h>
#include <solve/screens/steps_screen.h>

namespace ivra::solve::test {
namespace {

// The Content part is the question used when no typed text is given, so "What is 3 + 4?" has to
// stay in step with the prompt expected in the fallback test.
const QString kPracticeAnswer = QStringLiteral(
    "Content: What is 3 + 4?\nTitle: Sums\nSubject: Maths\nDetailed Answer: 3 + 4 = 7\nFinal Answer: 7");
const base::FFUploadedFile kPhoto {
    .name = "q.jpg", .bytes = "\xFF\xD8jpeg", .height = {}, .width = {}, .blurHash = {}, .originalFilename = {}
};

// Data that is not valid JSON becomes an empty Value instead of an empty optional being
// dereferenced, so the comparison in the test reports it.
QString promptSent(const QString &data)
{
    return Value::parseJson(data).value_or(Value())["prompt"].toString();
}

class PracticeActionsTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // The home tab the app opens on lists the saved lessons.
        server.answer("whiteboardSessions", ValueMap { { "ok", true }, { "sessions", ValueList {} } });
    }
    // Opens the app, waits for the home tab's own call and counts calls from then on.
    void start()
    {
        // The server keeps its list of calls for the whole test, and start() can run several times
        // in one. Looking only past this index keeps an earlier whiteboardSessions call from
        // ending the wait too soon.
        const qsizetype before = server.calledFunctions().size();
        open("/");
        ASSERT_TRUE(waitFor([&] { return server.calledFunctions().mid(before).contains("whiteboardSessions"); }));
        // Taken after the home tab's call has arrived; otherwise that call would show up in
        // calls() and break the exact comparisons.
        m_callsBefore = server.calledFunctions().size();
    }
    // The calls the pages made since the app opened, and their data.
    [[nodiscard]] QStringList calls() const { return server.calledFunctions().mid(m_callsBefore); }
    [[nodiscard]] QStringList sent() const { return server.sentData().mid(m_callsBefore); }
    // Opens a solution page and asks for a similar problem; waits until the call has ended.
    void askSimilar(ui::ParameterList query)
    {
        start();
        go("soltiionpage2", std::move(query));
        page<Soltiionpage2Widget>()->similar();
        // A recorded call only means that the request reached the server. The page has not handled
        // the reply yet, which is what settleCall() waits for.
        ASSERT_TRUE(waitFor([&] { return !calls().isEmpty(); }));
        settleCall();
    }
    // The local server answers in real time; the page reacts on the event loop.
    void settleCall()
    {
        // The action has ended when a snack bar shows or a second page is open. An overlay counts
        // as a route too, so a page with an overlay on it also makes two and must not be taken for
        // the result. A timeout is not reported here; the checks that follow catch it.
        waitFor([&] { return !snackBarText().isEmpty() || (stack().size() == 2 && !stack().contains("(overlay)")); });
        ui::test::settle();
    }

    qsizetype m_callsBefore = 0;
};

TEST_F(PracticeActionsTest, PromptsAreSentExactly)
{
    // The lengths and fragments pin the prompts down to the character, including the odd spelling
    // and the double space. The trailing space after "is:" matters because the question is
    // appended directly.
    EXPECT_EQ(similarPhotoPrompt().size(), 132);
    EXPECT_EQ(similarTextPrompt().size(), 149);
    EXPECT_TRUE(similarTextPrompt().endsWith("The Problem is: "));
    EXPECT_EQ(practiceSolutionPrompt().size(), 185);
    EXPECT_TRUE(practiceSolutionPrompt().contains("middle)  and dont use sepcial characrters or starts (*)"));
    EXPECT_TRUE(practiceSolutionPrompt().endsWith("the question is: "));
}

TEST_F(PracticeActionsTest, TypedQuestionGetsItsSimilarProblemFromTheText)
{
    server.answer("processAcademicText", "What is 5 + 6?");
    askSimilar({ { "detailed", kPracticeAnswer }, { "qManual", "what is 3+4" } });
    EXPECT_EQ(calls(), QStringList { "processAcademicText" });
    // The whole JSON text is compared, so an extra field such as an empty base64String would fail
    // as well.
    EXPECT_EQ(
        sent(), QStringList { Value(ValueMap { { "prompt", similarTextPrompt() + "what is 3+4" } }).toJsonText() });
    EXPECT_EQ(stack(), (QStringList { "soltiionpage2", "quiz" }));
    EXPECT_EQ(query("quiz"), "What is 5 + 6?");
    EXPECT_EQ(query("qManual"), "what is 3+4");
    EXPECT_FALSE(query("qImage"));
    ASSERT_TRUE(page<QuizWidget>());
}

TEST_F(PracticeActionsTest, PhotoWithoutItsTextFallsBackToTheParsedQuestion)
{
    server.answer("processAcademicText", "What is 8 + 1?");
    // An empty base64String rules out the image call, and a qManual of two spaces counts as no
    // text. What remains is the question parsed from the detailed answer.
    askSimilar({ { "detailed", kPracticeAnswer }, { "qImage", fileQuery(kPhoto) }, { "base64String", "" },
        { "qManual", "  " } });
    EXPECT_EQ(calls(), QStringList { "processAcademicText" });
    EXPECT_EQ(promptSent(sent().value(0)), similarTextPrompt() + "What is 3 + 4?");
    EXPECT_EQ(stack(), (QStringList { "soltiionpage2", "quiz" }));
    ASSERT_TRUE(query("qImage"));
    // The photo was not sent to the server, but it must still travel on to the quiz page with its
    // bytes unchanged.
    EXPECT_EQ(base::deserializeUploadedFile(*query("qImage"))->bytes, kPhoto.bytes);
}

TEST_F(PracticeActionsTest, PhotoGetsItsSimilarProblemFromThePhoto)
{
    server.answer("solveAcademicProblemFromImage", "Find 9 × 9.");
    // With base64String filled, the image function is called instead of the text one, and the
    // string is passed on as it is.
    askSimilar({ { "detailed", kPracticeAnswer }, { "qImage", fileQuery(kPhoto) }, { "base64String", "/9jpeg" } });
    EXPECT_EQ(calls(), QStringList { "solveAcademicProblemFromImage" });
    EXPECT_EQ(sent(),
        QStringList {
            Value(ValueMap { { "prompt", similarPhotoPrompt() }, { "base64String", "/9jpeg" } }).toJsonText() });
    EXPECT_EQ(query("quiz"), QString::fromUtf16(u"Find 9 × 9."));
}

TEST_F(PracticeActionsTest, NoSimilarProblemShowsTheFailureToast)
{
    struct Case {
        const char *name;
        std::function<void(CallableServer &)> script;
    };
    // A failed call, a reply of spaces only and a reply of the wrong type must all look the same
    // to the student: the toast, and no quiz page.
    const Case cases[] = {
        { "server error", [](CallableServer &s) { s.fail("processAcademicText", 500, "INTERNAL"); } },
        { "blank reply", [](CallableServer &s) { s.answer("processAcademicText", "   "); } },
        { "reply that is not text",
            [](CallableServer &s) {
                s.answer("processAcademicText", ValueMap { { "a", 1 } });
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.script(server);
        askSimilar({ { "detailed", kPracticeAnswer } });
        EXPECT_EQ(snackBarText(), ivraSolveFailedText(&window));
        EXPECT_EQ(stack(), QStringList { "soltiionpage2" });
        // open() overwrites router without deleting the old one, so it is removed here before the
        // next case. The snack bar has to go too: settleCall() stops at any snack bar text, so a
        // leftover one would end the next wait before the new reply.
        delete router;
        router = nullptr;
        messenger->hideCurrentSnackBar();
        ui::test::settle();
    }
}

TEST_F(PracticeActionsTest, ShowSolutionOpensTheWorkedSolution)
{
    server.answer("processAcademicText", "  Step 1: 5 + 6 = 11 ");
    start();
    go("quiz", { { "quiz", "What is 5 + 6?" } });
    page<QuizWidget>()->showSolution();
    ASSERT_TRUE(waitFor([&] { return calls().size() == 1; }));
    settleCall();
    EXPECT_EQ(sent(),
        QStringList { Value(ValueMap { { "prompt", practiceSolutionPrompt() + "What is 5 + 6?" } }).toJsonText() });
    EXPECT_EQ(stack(), (QStringList { "quiz", "detailedquiz" }));
    // The question travels in "detailed", while the reply ends up trimmed in the detailed part of
    // the page.
    EXPECT_EQ(query("detailed"), "What is 5 + 6?");
    ASSERT_TRUE(page<DetailedquizWidget>());
    EXPECT_EQ(page<DetailedquizWidget>()->screen()->parts().detailed(), "Step 1: 5 + 6 = 11");

    server.fail("processAcademicText", 504, "DEADLINE_EXCEEDED");
    // Going to quiz by name replaces the two pages from the first half, which is why the failure
    // below must leave just one page on the stack.
    go("quiz", { { "quiz", "What is 5 + 6?" } });
    page<QuizWidget>()->showSolution();
    waitFor([&] { return !snackBarText().isEmpty(); });
    EXPECT_EQ(snackBarText(), ivraSolveFailedText(&window));
    EXPECT_EQ(stack(), QStringList { "quiz" });
}

} // namespace
} // namespace ivra::solve::test
