/*
 * Walks one typed question from the scanner page to the solution page, with the test server
 * answering or dropping the cloud call. Each test sets the server's behaviour first and then calls
 * typeAndSolve(), which returns once the call has reached the server. What follows is still under
 * way at that point, so the tests wait for the solution page or the snack bar before they look at
 * the stored documents, the user's counters and the page stack.
 */
#include "solve/pages/pages_env.h"

#include <solve/pages/scanner4_widget.h>
#include <solve/pages/soltiionpage2_widget.h>
#include <solve/scanner/scanner_capture_stage.h>
#include <solve/screens/solution_screen.h>
#include <solve/solving/solve_prompts.h>

#include <QPlainTextEdit>

namespace ivra::solve::test {
namespace {

// The labels and the three numbered lines matter: the title, subject, final answer and preview
// steps checked below are all cut from this one string.
const QString kRoadAnswer = QStringLiteral(
    "Content: A car speeds up from 0 to 20 m/s in 5 s. Find its acceleration.\nTitle: Acceleration of a car\n"
    "Subject: Physics\nDetailed Answer:\n1. Acceleration is the change in speed over time.\n2. a = (20 - 0) / 5\n"
    "3. a = 4 m/s²\nFinal Answer: 4 m/s²");
const QString kQuestion = QStringLiteral("A car speeds up from 0 to 20 m/s in 5 s. Find its acceleration.");

// From the scanner page to the solution page through the app's own routes and pages.
class SolveRoadTest : public PagesTest {
protected:
    // Switches the scanner to typing, fills in the question and submits it. The question is set
    // straight on the field, without key events.
    void typeAndSolve()
    {
        open("/scanner4");
        ASSERT_TRUE(page<Scanner4Widget>() && page<Scanner4Widget>()->scanner());
        ScannerivraaiWidget *scanner = page<Scanner4Widget>()->scanner();
        scanner->modeManual();
        scanner->captureStage()->questionField()->setPlainText(kQuestion);
        scanner->submitType();
        // At least: the network layer sends a request again once when its connection drops unanswered.
        ASSERT_TRUE(waitFor([&] { return !server.calledFunctions().isEmpty(); }));
    }
    // Picks out the documents that hold a solution. A solve also writes a start document without
    // one, which must not count as an answer.
    [[nodiscard]] std::vector<ValueMap> answers() const
    {
        std::vector<ValueMap> out;
        for (const ValueMap &doc : problems())
            if (doc.contains("detailedSolution"))
                out.push_back(doc);
        return out;
    }
};

TEST_F(SolveRoadTest, TypedQuestionIsSolvedStoredAndShown)
{
    server.answer("processAcademicText", kRoadAnswer);
    typeAndSolve();
    // One request is expected, with the prompt as its only key and the question joined directly to
    // the fixed text.
    EXPECT_EQ(server.sentData(),
        QStringList { Value(ValueMap { { "prompt", solvePromptTyped() + kQuestion } }).toJsonText() });
    ASSERT_TRUE(waitFor([&] { return page<Soltiionpage2Widget>() != nullptr; }));
    ui::test::settle();
    EXPECT_EQ(stack().last(), "soltiionpage2");

    const std::vector<ValueMap> stored = answers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().value("detailedSolution"), Value(kRoadAnswer));
    EXPECT_EQ(stored.front().value("uid"), Value(backend::currentUserUid()));
    EXPECT_EQ(problems().size(), 2u) << "the start document and the answer";
    // The finished solve raises the counter to 1 and adds one entry, here 0, to the list of times.
    EXPECT_EQ(userDocument().value("numberOfProbelms"), Value(1));
    EXPECT_EQ(userDocument().value("timeReq"), Value(ValueList { 0 }));

    const IvraSolutionScreen *screen = page<Soltiionpage2Widget>()->screen();
    EXPECT_EQ(page<Soltiionpage2Widget>()->args().qManual, kQuestion);
    EXPECT_EQ(screen->parts().title(), "Acceleration of a car");
    EXPECT_EQ(screen->parts().subject(), "Physics");
    EXPECT_EQ(screen->parts().finalAnswer(), QString::fromUtf16(u"4 m/s²"));
    // The detailed answer has three numbered lines, and each becomes one step.
    EXPECT_EQ(screen->previewSteps().size(), 3);
    EXPECT_TRUE(screen->previewSteps().first().contains("change in speed over time"));
}

TEST_F(SolveRoadTest, FailedCallShowsTheMessageAndStoresNoAnswer)
{
    server.drop("processAcademicText");
    typeAndSolve();
    ASSERT_TRUE(waitFor([&] { return !snackBarText().isEmpty(); }));
    ui::test::settle();
    EXPECT_EQ(snackBarText(), kit::IvraErrors::message(router, "network"));
    EXPECT_EQ(stack(), QStringList { "scanner4" }) << "no wait page is left behind";
    EXPECT_FALSE(page<Soltiionpage2Widget>());
    // Only documents with a solution are ruled out; a start document may remain after a failed
    // call.
    EXPECT_TRUE(answers().empty());
    // The counter must be absent, not 0: a failed solve leaves it unwritten.
    EXPECT_FALSE(userDocument().contains("numberOfProbelms"));
}

} // namespace
} // namespace ivra::solve::test
