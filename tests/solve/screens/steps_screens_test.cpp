/*
 * Hosts the steps screen and the practice screen as real widgets and checks the titles, cards and
 * step numbers they show and the callbacks their buttons run. A test builds a screen from its
 * options, looks up a card by its heading, and then taps a control inside it to reach the next
 * state. State that a tap changes with a delay is read only after the fixture's virtual clock has
 * been moved on.
 */
#include "screens_fixture.h"

#include <solve/screens/practice_screen.h>
#include <solve/screens/solve_texts.h>
#include <solve/screens/steps_screen.h>
#include <ui_kit/kit/glow_button.h>

#include <QPlainTextEdit>

namespace ivra::solve::test {
namespace {

using StepsScreenTest = ScreensTest;

TEST_F(StepsScreenTest, EveryStepIsShownWithHeadingsUnnumbered)
{
    int backs = 0;
    // One labelled text feeds the whole screen: the title goes to the frame, the detailed part
    // becomes the steps and the final part gets its own card. There is no Content label in it, so
    // no question card may appear.
    IvraStepsScreen *screen = host(new IvraStepsScreen(nullptr, state, app(), ui::device().haptics(),
        { .answer = QStringLiteral("Title: Lines\nDetailed Answer: Known values to use here now:\nStep 1: Add 2.\n"
                                   "Now check the result carefully:\nStep 2: It holds.\nFinal Answer: 4"),
            .onBack = [&] { ++backs; } }));
    EXPECT_EQ(screen->frame()->title(), QStringLiteral("Lines"));
    // The first step has number 1, the heading in the middle has 0 and the step after it has 3. A
    // heading therefore uses up no number, and the fourth entry is not step 4.
    const QList<NumberedStep> steps = screen->steps();
    ASSERT_EQ(steps.size(), 4);
    EXPECT_EQ(steps[0].number, 1) << "the first line is numbered even when it ends with a colon";
    EXPECT_EQ(steps[2], (NumberedStep { QStringLiteral("Now check the result carefully:"), 0 }));
    EXPECT_EQ(steps[3].number, 3);
    SolveCard *stepsCard = card(screen->frame(), QStringLiteral("Step-by-step solution"));
    ASSERT_NE(stepsCard, nullptr);
    EXPECT_EQ(richTextCount(stepsCard), 4);
    EXPECT_EQ(card(screen->frame(), QStringLiteral("Question")), nullptr) << "no question part";
    EXPECT_NE(card(screen->frame(), QStringLiteral("Final answer")), nullptr);

    tap(screen->frame()->leadingButton());
    EXPECT_EQ(backs, 1);
}

TEST_F(StepsScreenTest, AGivenDetailedTextIsNotParsedAndATranslationHidesTheMissingAnswer)
{
    // With a detailed text given, the answer field adds nothing: its final part is not picked up.
    // The "Final Answer: 4" line inside the detailed text also stays there as plain text, so the
    // screen has no final answer card.
    IvraStepsScreen *practice = host(new IvraStepsScreen(nullptr, state, app(), ui::device().haptics(),
        { .answer = QStringLiteral("Final Answer: ignored"),
            .question = QStringLiteral("What is 2+2?"),
            .detailed = QStringLiteral("Add the numbers.\nFinal Answer: 4") }));
    EXPECT_EQ(practice->parts(),
        base::IvraSolutionParts(
            QStringLiteral("What is 2+2?"), {}, {}, QStringLiteral("Add the numbers.\nFinal Answer: 4"), {}));
    // No title part exists in this case, so the frame falls back to the general heading.
    EXPECT_EQ(practice->frame()->title(), QStringLiteral("Step-by-step solution"));
    EXPECT_EQ(card(practice->frame(), QStringLiteral("Final answer")), nullptr);

    // The third value, the translated final answer, is empty here. The original answer does hold a
    // 4, but the card stays hidden while the translation is shown, so no untranslated part is
    // mixed in.
    const IvraSolutionTranslation arabic { QStringLiteral("Arabic"), QStringLiteral("سؤال"), {},
        QStringLiteral("خطوة") };
    IvraStepsScreen *translated = host(new IvraStepsScreen(nullptr, state, app(), ui::device().haptics(),
        { .answer = QStringLiteral("Content: q\nDetailed Answer: d\nFinal Answer: 4"), .translation = arabic }));
    EXPECT_EQ(translated->translation(), arabic);
    const QStringList texts = shownTexts(translated->frame());
    EXPECT_TRUE(texts.contains(QStringLiteral("Translated to العربية")));
    EXPECT_TRUE(texts.contains(QStringLiteral("سؤال")));
    EXPECT_EQ(card(translated->frame(), QStringLiteral("Final answer")), nullptr);

    // Going back to the original drops the translation but not the parsed parts: the question text
    // and the final answer card return from the answer given at the start.
    tap(translated->frame()->findChild<QWidget *>(QStringLiteral("original")));
    ui::test::advance(*clock, 100);
    EXPECT_FALSE(translated->translation().isActive());
    EXPECT_TRUE(shownTexts(translated->frame()).contains(QStringLiteral("q")));
    EXPECT_NE(card(translated->frame(), QStringLiteral("Final answer")), nullptr);
}

TEST_F(StepsScreenTest, PracticeShowsTheProblemOrTheFailure)
{
    int solutions = 0;
    int homes = 0;
    IvraPracticeScreen *screen = host(new IvraPracticeScreen(nullptr,
        { .problem = QStringLiteral("Solve 3x = 12."),
            .onShowSolution = [&] { ++solutions; },
            .onHome = [&] { ++homes; } },
        &ui::device().haptics()));
    EXPECT_EQ(screen->frame()->title(), QStringLiteral("Test your understanding"));
    EXPECT_TRUE(shownTexts(card(screen->frame(), QStringLiteral("Similar problem")))
                    .contains(QStringLiteral("Solve 3x = 12.")));
    EXPECT_NE(card(screen->frame(), QStringLiteral("Your working"))->findChild<QPlainTextEdit *>(), nullptr);
    // Each button is found by its type inside its own card, so the two counters also prove that
    // the callbacks are not swapped.
    tap(card(screen->frame(), QStringLiteral("Need a hand?"))->findChild<kit::IvraGlowButton *>());
    EXPECT_EQ(solutions, 1);
    tap(card(screen->frame(), QStringLiteral("Keep practising"))->findChild<SolveGhostButton *>());
    EXPECT_EQ(homes, 1);

    // A null problem text stands for a failed request. The same card then carries the failure
    // text, and the screen must come up without callbacks being set.
    IvraPracticeScreen *empty
        = host(new IvraPracticeScreen(nullptr, { .problem = QString() }, &ui::device().haptics()));
    EXPECT_TRUE(
        shownTexts(card(empty->frame(), QStringLiteral("Similar problem"))).contains(ivraSolveFailedText(empty)));
}

} // namespace
} // namespace ivra::solve::test
