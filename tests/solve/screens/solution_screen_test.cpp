/*
 * Checks how the solution screen turns an answer text into cards, and what its buttons pass on to
 * callbacks, clipboard, share sheet and chat. Most tests open the screen with a labelled answer,
 * find a card by its title and compare the texts in it. The last two tests need no screen and
 * check the subject colours and the step numbering directly.
 */
#include "screens_fixture.h"

#include <chat/api/ask_ai.h>
#include <solve/screens/solution_screen.h>
#include <solve/screens/solve_texts.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>

#include <QAbstractButton>

namespace ivra::solve::test {
namespace {

using ui::HapticKind;

// Holds three steps with the heading "Given:" between the first and the second, so that counting
// lines and counting steps give different results. The doubled backslash is C++ escaping for a
// single one.
const QString kFull = QStringLiteral("Content: Solve $x^2 = 9$ for x.\n"
                                     "Title: Square roots\n"
                                     "Subject: Algebra\n"
                                     "Detailed Answer: Step 1: Take the square root of both sides.\n"
                                     "Given:\n"
                                     "Step 2: So x = 3 or x = -3.\n"
                                     "Step 3: Check both.\n"
                                     "Final Answer: $x = \\pm 3$");

// The members record what the callbacks received. GoogleTest builds a new fixture for each test,
// so the counts start at 0 every time.
class SolutionScreenTest : public ScreensTest {
protected:
    // With similar set to false the callback stays unset, and the screen then leaves out the card
    // for practising.
    IvraSolutionScreen *open(const QString &answer, bool similar = true)
    {
        IvraSolutionScreen::Options options {
            .answer = answer,
            .onSteps = [this](IvraSolutionTranslation t) { stepsOpened.push_back(t); },
            .onHome = [this] { ++homes; },
            .onAsk = [this] { ++asks; },
        };
        if (similar)
            options.onSimilar = [this] { ++similars; };
        return host(new IvraSolutionScreen(nullptr, state, app(), ui::device(), options));
    }

    std::vector<IvraSolutionTranslation> stepsOpened;
    int homes = 0;
    int asks = 0;
    int similars = 0;
};

TEST_F(SolutionScreenTest, FullAnswerShowsEveryPart)
{
    IvraSolutionScreen *screen = open(kFull);
    SolveScreenFrame *frame = screen->frame();
    EXPECT_EQ(frame->title(), QStringLiteral("Square roots"));
    const QStringList texts = shownTexts(frame);
    EXPECT_TRUE(texts.contains(QStringLiteral("Algebra"))) << "the subject chip";
    EXPECT_TRUE(texts.contains(QStringLiteral("Solve $x^2 = 9$ for x."))) << "the question";
    EXPECT_TRUE(texts.contains(QStringLiteral("$x = \\pm 3$"))) << "the final answer";
    EXPECT_FALSE(texts.contains(_x(QStringLiteral("no_answer"))));

    // Headings are not counted and the preview shows two of the three steps.
    SolveCard *steps = card(frame, QStringLiteral("Step-by-step solution"));
    ASSERT_NE(steps, nullptr);
    // The detailed answer has four lines, but "Given:" is a heading and is not counted, which
    // leaves 3.
    EXPECT_TRUE(shownTexts(steps).contains(QStringLiteral("3 steps")));
    // Rich texts are counted and not steps, so this relies on the preview using one rich text for
    // each step it shows.
    EXPECT_EQ(richTextCount(steps), 2);
    EXPECT_EQ(steps->findChild<SolveNavyButton *>()->label(), QStringLiteral("See all steps"));

    tap(steps->findChild<SolveNavyButton *>());
    ASSERT_EQ(stepsOpened.size(), 1u);
    EXPECT_FALSE(stepsOpened[0].isActive()) << "no translation shown yet";

    SolveCard *similar = card(frame, QStringLiteral("Practise a similar problem"));
    ASSERT_NE(similar, nullptr);
    tap(similar->findChild<kit::IvraGlowButton *>());
    EXPECT_EQ(similars, 1);
    // Two buttons were tapped by now, yet only one impact is recorded in all.
    EXPECT_EQ(device->fakeHaptics().calls(), std::vector { HapticKind::LightImpact });
}

// Covers answers that lack some parts: a missing title falls back to "Solution", and a missing
// final answer keeps its card but shows a notice there.
TEST_F(SolutionScreenTest, ShortAnswersShowWhatTheyHave)
{
    struct Case {
        const char *name;
        QString answer;
        QString title;
        QString count; // empty: no steps card
        bool noAnswer;
    };
    const Case cases[] = {
        { "one step", QStringLiteral("Title: Area\nDetailed Answer: Multiply the sides.\nFinal Answer: 12"),
            QStringLiteral("Area"), QStringLiteral("Explanation"), false },
        { "no final answer", QStringLiteral("Content: Why is the sky blue?\nDetailed Answer: Scattering."),
            QStringLiteral("Solution"), QStringLiteral("Explanation"), true },
        { "thorough model failure text", QStringLiteral("The model could not read the photo."),
            QStringLiteral("Solution"), QString(), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IvraSolutionScreen *screen = open(c.answer, false);
        EXPECT_EQ(screen->frame()->title(), c.title);
        SolveCard *steps = card(screen->frame(), QStringLiteral("Step-by-step solution"));
        // The card must be there exactly when a count is expected; the text without labels has no
        // steps, so it gets no card.
        EXPECT_EQ(steps != nullptr, !c.count.isEmpty());
        if (steps) {
            EXPECT_TRUE(shownTexts(steps).contains(c.count));
        }
        SolveCard *answer = card(screen->frame(), QStringLiteral("Final answer"));
        ASSERT_NE(answer, nullptr);
        // Compares both ways, so the notice must also be absent when there is a final answer.
        EXPECT_EQ(shownTexts(answer).contains(_x(QStringLiteral("no_answer"))), c.noAnswer);
        EXPECT_EQ(card(screen->frame(), QStringLiteral("Practise a similar problem")), nullptr)
            << "no similar callback, no similar card";
        // Closes this case's screen and gives the pop a second of virtual time to finish before
        // the next one opens.
        navigator->pop();
        ui::test::advance(*clock, 1000);
    }
}

// A text without any label becomes the content as a whole, with the spaces at both ends removed,
// so the student still sees why there is no solution.
TEST_F(SolutionScreenTest, FailureTextIsTheQuestion)
{
    IvraSolutionScreen *screen = open(QStringLiteral("  The model could not read the photo.  "));
    EXPECT_EQ(screen->parts().content(), QStringLiteral("The model could not read the photo."));
    SolveCard *question = card(screen->frame(), QStringLiteral("Question"));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(shownTexts(question).contains(QStringLiteral("The model could not read the photo.")));
}

TEST_F(SolutionScreenTest, BlankAnswerShowsOnlyTheEmptyCard)
{
    IvraSolutionScreen *screen = open(QStringLiteral(" \n "));
    EXPECT_EQ(screen->frame()->title(), _x(QStringLiteral("empty_t")));
    // A single item means that no question, steps or answer card stands beside the empty one.
    ASSERT_EQ(screen->frame()->items().size(), 1);
    const QStringList texts = shownTexts(screen->frame()->items()[0]);
    EXPECT_TRUE(texts.contains(_x(QStringLiteral("empty_s"))));
    EXPECT_EQ(screen->frame()->findChildren<TranslateButton *>().size(), 0) << "nothing to translate";
    // The empty card's button leads home, the one way on that this test finds there.
    tap(screen->frame()->items()[0]->findChild<kit::IvraGlowButton *>());
    EXPECT_EQ(homes, 1);
}

TEST_F(SolutionScreenTest, ShareTextLeavesOutAMissingAnswer)
{
    IvraSolutionScreen *full = open(kFull);
    // The heading is the word "Solution" and not the answer's own title, and the maths is written
    // as plain text: x^2 becomes x² and \pm becomes ±.
    EXPECT_EQ(full->shareText(),
        QStringLiteral(
            "Solution\n\nSolve x² = 9 for x.\n\nFinal answer: x = ± 3\n\n— Solved with IvraAI · ivraai.app"));
    full->share();
    ui::test::settle();
    ASSERT_EQ(device->fakeShareSheet().shared().size(), 1u);
    EXPECT_EQ(device->fakeShareSheet().shared()[0].text, full->shareText());

    // Without a final answer the whole "Final answer:" paragraph is left out, not just its value.
    IvraSolutionScreen *noAnswer = open(QStringLiteral("Content: Why is the sky blue?\nDetailed Answer: Scattering."));
    EXPECT_EQ(
        noAnswer->shareText(), QStringLiteral("Solution\n\nWhy is the sky blue?\n\n— Solved with IvraAI · ivraai.app"));
}

TEST_F(SolutionScreenTest, CopyPutsThePlainAnswerOnTheClipboard)
{
    IvraSolutionScreen *screen = open(kFull);
    SolveCard *answer = card(screen->frame(), QStringLiteral("Final answer"));
    ASSERT_NE(answer, nullptr);
    // The copy control is found by its object name, so renaming it in the card breaks this test.
    auto *copy = answer->findChild<QWidget *>(QStringLiteral("copy"));
    ASSERT_NE(copy, nullptr);
    tap(copy);
    // The same plain form as in the shared text: the dollar signs are gone and \pm has become ±.
    EXPECT_EQ(device->fakeClipboard().text(), QStringLiteral("x = ± 3"));
    EXPECT_EQ(device->fakeHaptics().calls(), std::vector { HapticKind::SelectionClick });
    EXPECT_EQ(toastText(), QStringLiteral("Copied"));
}

TEST_F(SolutionScreenTest, AskLeavesTheSolutionTopicPendingForTheChat)
{
    IvraSolutionScreen *screen = open(kFull);
    // The pending topic is static and outlives a test, so one left by earlier code is cleared
    // first.
    chat::IvraAskAI::pending.reset();
    screen->ask();
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(device->fakeHaptics().calls(), std::vector { HapticKind::LightImpact });
    // The topic carries the full answer text, labels included, and not only the parts shown on the
    // screen.
    EXPECT_EQ(chat::IvraAskAI::take(), chat::IvraChatTopic::solution(kFull));
}

TEST(SolveWidgetsTest, SubjectColourDependsOnlyOnTheSubject)
{
    // 739 is the sum of the character codes in "Physics": 80 + 104 + 121 + 115 + 105 + 99 + 115.
    // The remainder by 6 picks the colour, so an empty subject, with a sum of 0, gets the first
    // one.
    EXPECT_EQ(subjectColor(QStringLiteral("Physics")), kit::kPink); // 739 % 6 = 1
    EXPECT_EQ(subjectColor(QStringLiteral("Math")), kit::kGold); // 394 % 6 = 4
    EXPECT_EQ(subjectColor(QString()), kit::kCyan);
}

// A number of 0 marks a heading, and the next step continues the count as if the heading were not
// there.
TEST(SolveWidgetsTest, HeadingsAreNotNumbered)
{
    struct Case {
        const char *name;
        QStringList steps;
        QList<NumberedStep> numbered;
    };
    // A colon at the end makes a heading only after the first line and only without a step marker:
    // "Given:" in first place gets 1 and "Step 2:" gets 2, while "Check:" between two steps gets
    // 0.
    const Case cases[] = {
        { "first line ending with a colon", { QStringLiteral("Given:"), QStringLiteral("x = 2") },
            { { QStringLiteral("Given:"), 1 }, { QStringLiteral("x = 2"), 2 } } },
        { "a heading between steps",
            { QStringLiteral("Add 2."), QStringLiteral("Check:"), QStringLiteral("It holds.") },
            { { QStringLiteral("Add 2."), 1 }, { QStringLiteral("Check:"), 0 }, { QStringLiteral("It holds."), 2 } } },
        { "a step marker is never a heading", { QStringLiteral("Add."), QStringLiteral("Step 2:") },
            { { QStringLiteral("Add."), 1 }, { QStringLiteral("Step 2:"), 2 } } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(numberSteps(c.steps), c.numbered) << c.name;
}

} // namespace
} // namespace ivra::solve::test
