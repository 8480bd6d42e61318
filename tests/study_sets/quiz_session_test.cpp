/*
 * Tests the quiz session on its own, without widgets: which question is current, what was chosen,
 * and what each option and segment should look like. choose() acts on the current question, while
 * next(), prev() and jump() move between questions and report whether they could. In live mode
 * update() brings in a longer question list and can end a wait. Translations are stored beside the
 * questions and replace their text only while switched on.
 */
#include <study_sets/quiz_session.h>

#include <gtest/gtest.h>

namespace ivra::study::test {
namespace {

// The right index is optional, so that a question without one can be tested as well.
QuizzQuestionStruct question(const QString &text, QStringList options, std::optional<qint64> correct)
{
    return QuizzQuestionStruct(text, options, correct, QStringLiteral("because"), {});
}

// Three options with index 1 right, so choose(1) is right while 0 and 2 are wrong.
QList<QuizzQuestionStruct> questions(int count)
{
    QList<QuizzQuestionStruct> list;
    for (int i = 0; i < count; ++i)
        list << question(QStringLiteral("Q%1").arg(i), { "a", "b", "c" }, 1);
    return list;
}

TEST(QuizSessionTest, AnAnswerIsFinalUntilRestartAndRestartScoresAgain)
{
    IvraQuizSession session(questions(3));
    EXPECT_EQ(session.choose(1), IvraQuizSession::Choice::Right);
    EXPECT_EQ(session.choose(0), IvraQuizSession::Choice::Ignored) << "a second tap changes nothing";
    EXPECT_EQ(session.chosen(0), 1);
    // Once a question is answered, the right option is marked Correct, a wrong choice Wrong and
    // the rest Dim. Until then its options are Idle.
    EXPECT_EQ(session.optionState(0, 0), QuizOptState::Dim);
    EXPECT_EQ(session.optionState(0, 1), QuizOptState::Correct);
    EXPECT_EQ(session.next(), IvraQuizSession::Next::Moved);
    EXPECT_EQ(session.choose(2), IvraQuizSession::Choice::Wrong);
    EXPECT_EQ(session.optionState(1, 2), QuizOptState::Wrong);
    EXPECT_EQ(session.optionState(1, 1), QuizOptState::Correct);
    EXPECT_EQ(session.optionState(1, 0), QuizOptState::Dim);
    EXPECT_EQ(session.optionState(2, 0), QuizOptState::Idle);
    // The third question is untouched, so it adds to neither count.
    EXPECT_EQ(session.answeredCount(), 2);
    EXPECT_EQ(session.correctCount(), 1);
    EXPECT_EQ(session.segment(0), QuizSegment::Right);
    EXPECT_EQ(session.segment(1), QuizSegment::Wrong);
    EXPECT_EQ(session.segment(2), QuizSegment::Unanswered);

    // A restart forgets the answers, so the same question can be answered, and score, once more.
    session.restart();
    EXPECT_EQ(session.index(), 0);
    EXPECT_EQ(session.answeredCount(), 0);
    EXPECT_EQ(session.choose(1), IvraQuizSession::Choice::Right) << "points are not remembered per question";
}

TEST(QuizSessionTest, FinishOnTheLastQuestionCountsUnansweredAsNotCorrect)
{
    // Without a target and a done flag the session is not live, so the last question in the list
    // is the end of the quiz.
    IvraQuizSession session(questions(2));
    EXPECT_FALSE(session.onLast());
    EXPECT_FALSE(session.prev()) << "nothing before the first question";
    EXPECT_EQ(session.next(), IvraQuizSession::Next::Moved);
    EXPECT_TRUE(session.onLast()) << "finish is offered even when unanswered";
    // Finish is a result for the caller to act on; the session itself does not move, so going back
    // still works.
    EXPECT_EQ(session.next(), IvraQuizSession::Next::Finish);
    EXPECT_EQ(session.index(), 1) << "the player stays with its answers";
    EXPECT_EQ(session.correctCount(), 0);
    EXPECT_TRUE(session.prev());
    EXPECT_EQ(session.index(), 0);
}

TEST(QuizSessionTest, HiddenOptionsKeepTheirIndexAndLettersFollowVisiblePositions)
{
    // The visible list and the chosen value use indexes into the full option list, while letters
    // go by position among the visible options.
    struct Case {
        const char *name;
        QuizzQuestionStruct question;
        QList<int> visible;
        QStringList letters;
        qint64 chosen;
        IvraQuizSession::Choice outcome;
    };
    // In the first case "Paris" has index 1 but letter A. When the right option is hidden, a
    // visible choice is wrong. The Arabic case has seven options for six letters, so the last
    // starts again at the first letter. With no options at all, choosing 0 still matches the right
    // index 0.
    const Case cases[] = {
        { "dash first", question("Capital of Italy?", { "-", "Paris", "Rome" }, 1), { 1, 2 }, { "A", "B" }, 1,
            IvraQuizSession::Choice::Right },
        { "blank and spaced dash", question("Pick", { "x", "  ", " - ", "y" }, 3), { 0, 3 }, { "A", "B" }, 3,
            IvraQuizSession::Choice::Right },
        { "right option hidden", question("Pick", { "x", "-", "y" }, 1), { 0, 2 }, { "A", "B" }, 0,
            IvraQuizSession::Choice::Wrong },
        { "absent correct index counts as 0", question("Pick", { "x", "y" }, std::nullopt), { 0, 1 }, { "A", "B" }, 0,
            IvraQuizSession::Choice::Right },
        { "Arabic question", question(u"ما عاصمة مصر؟"_qs, { "a", "b", "c", "d", "e", "f", "g" }, 6),
            { 0, 1, 2, 3, 4, 5, 6 }, { u"أ"_qs, u"ب"_qs, u"ج"_qs, u"د"_qs, u"هـ"_qs, u"و"_qs, u"أ"_qs }, 6,
            IvraQuizSession::Choice::Right },
        { "no options", question("Pick", {}, 0), {}, {}, 0, IvraQuizSession::Choice::Right },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(visibleOptions(c.question), c.visible);
        QStringList letters;
        for (int position = 0; position < c.visible.size(); ++position)
            letters << optionLetter(c.question, position);
        EXPECT_EQ(letters, c.letters);
        // A new session per case, since an earlier answer would make choose() return Ignored.
        IvraQuizSession session({ c.question });
        EXPECT_EQ(session.choose(int(c.chosen)), c.outcome);
    }
}

TEST(QuizSessionTest, LiveWaitsForTheNextQuestionAndMovesOnWhenItArrives)
{
    // Three questions are written out of a target of 10 and more may follow, so index 3 is the
    // first unwritten segment.
    IvraQuizSession session(questions(3), 10, false);
    EXPECT_TRUE(session.live());
    EXPECT_EQ(session.shownCount(), 10);
    EXPECT_EQ(session.segment(3), QuizSegment::Unwritten);
    EXPECT_FALSE(session.jump(5)) << "an unwritten question cannot be jumped to";
    session.next();
    session.next();
    EXPECT_FALSE(session.onLast()) << "while live the last written question offers next";
    // Waiting leaves the index on the last written question, so that question stays on screen in
    // the meantime.
    EXPECT_EQ(session.next(), IvraQuizSession::Next::Waiting);
    EXPECT_TRUE(session.waiting());
    EXPECT_EQ(session.index(), 2);

    EXPECT_FALSE(session.update(questions(3), 10, false)) << "nothing new: still waiting";
    EXPECT_TRUE(session.waiting());
    // True means that the session moved on to the new question, from index 2 to 3.
    EXPECT_TRUE(session.update(questions(4), 10, false));
    EXPECT_FALSE(session.waiting());
    EXPECT_EQ(session.index(), 3);
    EXPECT_FALSE(session.chosen(3).has_value()) << "answers grow with the questions";

    // The wait starts again on the fourth question, and this time the user ends it by going
    // elsewhere.
    EXPECT_EQ(session.next(), IvraQuizSession::Next::Waiting);
    EXPECT_TRUE(session.jump(1)) << "a jump ends the wait";
    EXPECT_FALSE(session.waiting());
}

TEST(QuizSessionTest, TheServerFinishingEndsTheWaitOnTheLastQuestion)
{
    IvraQuizSession session(questions(1), 10, false);
    session.choose(1);
    EXPECT_EQ(session.next(), IvraQuizSession::Next::Waiting);
    // The wait ends here although the result is false: the return value reports a move to a new
    // question, and there is none.
    EXPECT_FALSE(session.update(questions(1), 10, true));
    EXPECT_FALSE(session.waiting());
    EXPECT_FALSE(session.live());
    // Once the server is done, the target of 10 no longer counts and the total is the one question
    // that exists.
    EXPECT_EQ(session.shownCount(), 1);
    EXPECT_TRUE(session.onLast());
    EXPECT_EQ(session.chosen(0), 1) << "answers given stay";
}

TEST(QuizSessionTest, TranslationsShowPerQuestionWhileSwitchedOn)
{
    IvraQuizSession session(questions(2));
    // Two translated options are stored for a question with three, so index 2 has to fall back to
    // the original text.
    session.translations().store(0, { "T0", { "ta", "tb" }, "tf" });
    EXPECT_EQ(session.shownQuestion(0), "Q0") << "switched off";
    // Storing a translation does not show it; the switch is separate and covers the whole session,
    // while texts are kept per question.
    session.translations().setShown(true);
    EXPECT_EQ(session.shownQuestion(0), "T0");
    EXPECT_EQ(session.shownOption(0, 1), "tb");
    EXPECT_EQ(session.shownOption(0, 2), "c") << "an index the stored list does not cover";
    EXPECT_EQ(session.shownExplanation(0), "tf");
    EXPECT_EQ(session.shownQuestion(1), "Q1") << "a question without a translation";
    session.restart();
    EXPECT_EQ(session.shownQuestion(0), "T0") << "a restart keeps the translations";
    session.translations().clear();
    EXPECT_EQ(session.shownQuestion(0), "Q0");
}

} // namespace
} // namespace ivra::study::test
