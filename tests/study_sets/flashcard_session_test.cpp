/*
 * Tests the flashcard logic without any widget: reading cards, formatting study time, judging
 * swipe speed and moving a session through its deck. A session keeps the current index, the side
 * shown, the mastered and review marks and, for a live set, the target count and whether the
 * server is done. The tests call go, mark and update in sequence and check the returned outcome
 * together with the state left behind, as later calls depend on it.
 */
#include <study_sets/flashcard_session.h>

#include <gtest/gtest.h>

namespace ivra::study::test {
namespace {

QStringList cardStrings(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("Q:[q%1] A:{a%1}").arg(i);
    return list;
}

TEST(FlashcardSessionTest, CardsAreReadFromEveryShape)
{
    struct Case {
        const char *name;
        QStringList qAs;
        QString text;
        QList<StudyCard> cards;
    };
    // A string that does not match becomes a question as a whole, trimmed and with an empty
    // answer, so no card is lost. Greedy matching runs the first group up to the last "] A: {",
    // which keeps brackets inside a question at the price of joining two cards in one string. In a
    // set's text, questions and answers are paired by position, and that text is read only if qAs
    // is empty.
    const Case cases[] = {
        { "pair", { "Q:[What is 2+2?] A:{4}" }, {}, { { "What is 2+2?", "4" } } },
        { "no match keeps the whole string", { "  Define [x] and [y] " }, {}, { { "Define [x] and [y]", "" } } },
        { "greedy groups", { "Q: [a] A: {b} Q: [c] A: {d}" }, {}, { { "a] A: {b} Q: [c", "d" } } },
        { "spaces and line breaks", { "Q:\n[ line one\nline two ]\n A:\t{ yes\n }" }, {},
            { { "line one\nline two", "yes" } } },
        { "empty sides", { "Q:[] A:{}" }, {}, { { "", "" } } },
        { "from the set's text when qAs is empty", {},
            "Subject: Bio\nQuestions\n[Cell?]\n[DNA?]\nAnswers\n{Unit}\n{Code}\n",
            { { "Cell?", "Unit" }, { "DNA?", "Code" } } },
        { "qAs win over the text", { "Q:[x] A:{y}" }, "Questions\n[Cell?]\nAnswers\n{Unit}\n", { { "x", "y" } } },
        { "nothing", {}, "no cards here", {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseStudyCards(c.qAs, c.text), c.cards) << c.name;
    EXPECT_EQ(studyCardText({ "q", "a" }), "Q:[q] A:{a}");
}

TEST(FlashcardSessionTest, StudyTimeCountsMinutesPastAnHour)
{
    // Partial seconds are cut off, not rounded: 59,999 ms is still 00:59. Minutes never turn into
    // hours, so 6,000,000 ms reads 100:00.
    const std::pair<qint64, const char *> cases[] = {
        { 0, "00:00" },
        { 59'999, "00:59" },
        { 60'000, "01:00" },
        { 3'599'000, "59:59" },
        { 3'600'000, "60:00" },
        { 6'000'000, "100:00" },
    };
    for (const auto &[ms, text] : cases)
        EXPECT_EQ(studyTimeText(ms), text) << ms;
}

TEST(FlashcardSessionTest, SwipesGoByVelocityAndReverseRightToLeft)
{
    struct Case {
        double velocity;
        bool rtl;
        int step;
    };
    // Negative velocity means a swipe to the left, which is a step forward in left-to-right layout
    // and back in right-to-left. The limit of 250 is inclusive: 250 moves, 249.9 does not.
    const Case cases[] = {
        { -600, false, 1 },
        { 600, false, -1 },
        { -600, true, -1 },
        { 600, true, 1 },
        { -249, false, 0 },
        { 249.9, true, 0 },
        { 250, false, -1 },
        { 0, false, 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(swipeStep(c.velocity, c.rtl), c.step) << c.velocity << (c.rtl ? " rtl" : " ltr");
}

TEST(FlashcardSessionTest, MarksMoveBetweenTheSetsAndTheLastOneCounts)
{
    IvraFlashcardSession session({}, cardStrings(5));
    session.flip();
    EXPECT_EQ(session.mark(true), IvraFlashcardSession::Go::Moved);
    EXPECT_EQ(session.index(), 1);
    EXPECT_FALSE(session.flipped()) << "the next card comes question side up";
    EXPECT_EQ(session.segment(0), CardSegment::Mastered);
    // Returning to card 0 and marking it again must move it from the mastered set to the review
    // set. The counts of 0 and 1 below show that it is not kept in both.
    EXPECT_EQ(session.go(0), IvraFlashcardSession::Go::Moved);
    EXPECT_EQ(session.direction(), -1);
    EXPECT_EQ(session.mark(false), IvraFlashcardSession::Go::Moved);
    EXPECT_FALSE(session.isMastered(0));
    EXPECT_TRUE(session.isToReview(0));
    EXPECT_EQ(session.segment(0), CardSegment::Review);
    EXPECT_EQ(session.masteredCount(), 0);
    EXPECT_EQ(session.reviewCount(), 1);
    // The second mark moved the session on to card 1, and card 2 has not been marked, hence
    // Current and Other.
    EXPECT_EQ(session.segment(1), CardSegment::Current);
    EXPECT_EQ(session.segment(2), CardSegment::Other);
    // An index before the first card is refused and reported as Nothing, not clamped to 0 and
    // reported as a move.
    EXPECT_EQ(session.go(-1), IvraFlashcardSession::Go::Nothing);
}

TEST(FlashcardSessionTest, FinishingAsksForOneReviewEvenAfterARestart)
{
    IvraFlashcardSession session({}, cardStrings(5));
    session.go(4);
    // Index 4 is the last of five and the set is not live, so the mark finishes the session
    // instead of waiting.
    EXPECT_EQ(session.mark(true), IvraFlashcardSession::Go::Finished);
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(session.masteredCount(), 1);
    // Taking the request uses it up. The restart below clears the index and the marks but does not
    // bring the request back, so the second finish yields none.
    EXPECT_TRUE(session.takeReviewRequest());
    session.restart();
    EXPECT_FALSE(session.finished());
    EXPECT_EQ(session.index(), 0);
    EXPECT_EQ(session.masteredCount(), 0);
    EXPECT_EQ(session.go(5), IvraFlashcardSession::Go::Finished);
    EXPECT_FALSE(session.takeReviewRequest()) << "once per screen";
}

TEST(FlashcardSessionTest, LiveWaitsForTheNextCardAndFinishesWithTheServer)
{
    IvraFlashcardSession session({}, cardStrings(4), 10, false);
    // A live session shows the target of 10 and not the 4 cards that exist. Segment 7 lies between
    // the two and is therefore Unwritten.
    EXPECT_EQ(session.shownCount(), 10);
    EXPECT_EQ(session.segment(7), CardSegment::Unwritten);
    session.go(3);
    // The mark is accepted, but the index stays at 3 because card 4 does not exist yet. An update
    // with the same four cards changes nothing; the fifth card moves the session on and ends the
    // wait.
    EXPECT_EQ(session.mark(true), IvraFlashcardSession::Go::Waiting);
    EXPECT_TRUE(session.waiting());
    EXPECT_EQ(session.index(), 3);
    EXPECT_EQ(session.update({}, cardStrings(4), 10, false), IvraFlashcardSession::Update::None);
    EXPECT_EQ(session.update({}, cardStrings(5), 10, false), IvraFlashcardSession::Update::Advanced);
    EXPECT_EQ(session.index(), 4);
    EXPECT_FALSE(session.waiting());

    EXPECT_EQ(session.go(5), IvraFlashcardSession::Go::Waiting);
    // No sixth card came and the server is done, so the waiting session finishes. The shown count
    // falls from the target of 10 to the 5 cards really written.
    EXPECT_EQ(session.update({}, cardStrings(5), 10, true), IvraFlashcardSession::Update::Finished);
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(session.shownCount(), 5);
}

TEST(FlashcardSessionTest, FewerCardsKeepTheIndexOnTheLastOne)
{
    IvraFlashcardSession session({}, cardStrings(5));
    session.go(4);
    // Index 4 no longer exists with two cards, so it is pulled back to 1, the last valid one.
    // Otherwise the session would point past the end of its list.
    session.update({}, cardStrings(2), {}, true);
    EXPECT_EQ(session.index(), 1);
    EXPECT_EQ(session.cards().size(), 2);
}

} // namespace
} // namespace ivra::study::test
