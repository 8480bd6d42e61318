/*
 * Runs the flashcard player as a hosted widget and steers it with taps, drags, live updates and
 * direct calls. The player's session holds the position and the marks; tests act on the widget and
 * then compare the session, the visible labels and what the fake device recorded. Time is virtual,
 * so turns, delayed moves and the study clock progress when a test advances it. Translation also
 * needs the event loop to run for the local server, which is a separate wait.
 */
#include "study_fixture.h"

#include <study_sets/study_texts.h>
#include <study_sets/ui/flashcard_parts.h>
#include <study_sets/ui/flashcard_player.h>
#include <study_sets/ui/flip_card.h>
#include <study_sets/ui/study_parts.h>

#include <chat/api/ask_ai.h>
#include <ui_kit/kit/glow_button.h>

namespace ivra::study::test {
namespace {

using ui::HapticKind;

// Both %1 places take the same number, so card 0 is "Q:[q0] A:{a0}". The digits let a test tell
// from the text which card is shown.
QStringList playerCards(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("Q:[q%1] A:{a%1}").arg(i);
    return list;
}

class FlashcardPlayerTest : public StudyTest {
protected:
    IvraFlashcardPlayer *player(IvraFlashcardPlayer::Options options)
    {
        auto *p = new IvraFlashcardPlayer(nullptr, services(), std::move(options));
        host(p);
        return p;
    }
    // Drags across the card from one x to another over ms of virtual time.
    void drag(FlipCard *card, int fromX, int toX, int ms)
    {
        const int y = card->height() / 2;
        QTest::mousePress(card, Qt::LeftButton, {}, QPoint(fromX, y));
        // The card judges a drag by its speed, so the clock has to move between the events. The
        // duration is split into four whole parts; it should be divisible by 4, as 200 and 400
        // are, or the drag gets shorter than asked.
        for (int step = 1; step <= 4; ++step) {
            clock->advance(ms / 4);
            // The event is built by hand so that it carries the left button as held down during
            // the move.
            QMouseEvent move(QEvent::MouseMove, QPointF(fromX + (toX - fromX) * step / 4.0, y),
                card->mapToGlobal(QPointF(0, 0)), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(card, &move);
        }
        QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(toX, y));
        settleAll();
    }
};

TEST_F(FlashcardPlayerTest, ATapTurnsTheCardAndTheMarksMoveOn)
{
    IvraFlashcardPlayer *p = player({ .qAs = playerCards(3) });
    ASSERT_TRUE(p->card());
    tap(p->card());
    // Exactly one turn's duration passes, after which the turn value must be 1.0, the answer side.
    ui::test::advance(*clock, FlipCard::kTurnMs);
    EXPECT_TRUE(p->session().flipped());
    EXPECT_DOUBLE_EQ(p->card()->turn(), 1.0);
    EXPECT_TRUE(labelTexts(p).contains(cards::_x(QStringLiteral("tap_q"))));
    QList<CardChoiceButton *> choices = p->findChildren<CardChoiceButton *>();
    ASSERT_EQ(choices.size(), 2);
    // Drops the haptics from turning the card, so the comparison below sees just those of the
    // mark.
    device->fakeHaptics().clear();
    // The second choice is the "known" mark: card 0 counts as mastered afterwards. The session
    // moves to card 1 and shows its question side again.
    tap(choices[1]);
    EXPECT_EQ(device->fakeHaptics().calls(), (std::vector { HapticKind::MediumImpact, HapticKind::SelectionClick }));
    EXPECT_EQ(p->session().index(), 1);
    EXPECT_TRUE(p->session().isMastered(0));
    EXPECT_FALSE(p->session().flipped());
}

TEST_F(FlashcardPlayerTest, SwipesGoByVelocityInBothTextDirections)
{
    // Each case starts on card 1 of three, so an expected index of 2 means next, 0 means previous
    // and 1 means that the drag had no effect.
    struct Case {
        const char *name;
        Qt::LayoutDirection direction;
        int fromX;
        int toX;
        int ms;
        int index;
    };
    // The fast drags cover 200 pixels in 200 ms, which is 1000 pixels per second. The slow one
    // covers 40 pixels in 400 ms, only 100 per second, and must leave the card where it is.
    const Case cases[] = {
        { "fast left, left to right: next", Qt::LeftToRight, 300, 100, 200, 2 },
        { "fast right, left to right: previous", Qt::LeftToRight, 100, 300, 200, 0 },
        { "fast left, right to left: previous", Qt::RightToLeft, 300, 100, 200, 0 },
        { "fast right, right to left: next", Qt::RightToLeft, 100, 300, 200, 2 },
        { "slow: nothing", Qt::LeftToRight, 300, 260, 400, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IvraFlashcardPlayer *p = player({ .qAs = playerCards(3) });
        p->setLayoutDirection(c.direction);
        p->go(1);
        // Lets the move to card 1 finish first, so that the drag does not land on a card still in
        // motion.
        ui::test::advance(*clock, 500);
        drag(p->card(), c.fromX, c.toX, c.ms);
        EXPECT_EQ(p->session().index(), c.index);
        closePage();
    }
}

TEST_F(FlashcardPlayerTest, TheLastMarkShowsTheCompletionViewAndAsksForOneReview)
{
    IvraFlashcardPlayer *p = player({ .qAs = playerCards(2) });
    // Going straight to the second card leaves the first unmarked, which is why the completion
    // text counts 1 of 2.
    p->go(1);
    p->flip();
    p->mark(true);
    ui::test::advance(*clock, 3000);
    EXPECT_TRUE(p->session().finished());
    EXPECT_FALSE(p->card()) << "the completion view replaces the card";
    EXPECT_TRUE(labelTexts(p).contains(QStringLiteral("You know 1 of 2 cards. Go again to lock in the rest.")));
    EXPECT_EQ(device->fakeStoreReview().requestCount(), 1);
    // Going to the index just past the last card finishes the restarted set as well. The review
    // count must stay at 1 even though the completion view is reached twice.
    p->restart();
    p->go(2);
    ui::test::advance(*clock, 3000);
    EXPECT_EQ(device->fakeStoreReview().requestCount(), 1) << "once per screen";
}

TEST_F(FlashcardPlayerTest, LiveModeWaitsThenMovesOnOrFinishesByItself)
{
    // Live mode: 4 cards are written, 10 are expected and the server is not done. The header
    // counts against the target, the chip shows the written ones.
    IvraFlashcardPlayer *p = player({ .qAs = playerCards(4), .target = 10, .done = false });
    EXPECT_TRUE(labelTexts(p).contains(QStringLiteral("Card 1 of 10")));
    EXPECT_EQ(p->findChild<LiveChip *>()->text(), "4/10 ready");
    // Card 3 is the last one written, so marking it leaves no card to move to. The waiting bar
    // takes over instead of the completion view because more cards are still due.
    p->go(3);
    p->mark(true);
    settleAll();
    ASSERT_TRUE(p->findChild<WaitingBar *>());
    EXPECT_EQ(p->findChild<WaitingBar *>()->text(), cards::_x(QStringLiteral("writing_more")));
    // The fifth card ends the wait, and the player moves to index 4 without any user action.
    p->setLiveValues({}, playerCards(5), 10, false);
    settleAll();
    EXPECT_EQ(p->session().index(), 4);
    // Index 5 does not exist yet, so the player waits again. The update then brings no new card
    // but says the server is done, and that turns the wait into completion.
    p->go(5);
    p->setLiveValues({}, playerCards(5), 10, true);
    ui::test::advance(*clock, 1000);
    EXPECT_TRUE(p->session().finished());
}

TEST_F(FlashcardPlayerTest, TheCardShowsTranslatedUntilSwitchedOffAndAPlayerClosedMeanwhileIsLeftAlone)
{
    // While this is set, the server takes a request but leaves it unanswered, so the test can
    // choose when the reply goes out.
    bool hold = false;
    auto answer = [](LocalHttpExchange &exchange) {
        // The text to translate follows the first double space in the prompt. It is returned in
        // upper case, so card q0/a0 has to show up as Q0/A0.
        const QString prompt = promptOf(exchange.request());
        respondWith(exchange, Value(prompt.mid(prompt.indexOf(u"  ") + 2).toUpper()).toJsonText().toUtf8());
    };
    LocalHttpServer server([&](LocalHttpExchange &exchange) {
        if (!hold)
            answer(exchange);
    });
    useServer(server);
    IvraFlashcardPlayer *p = player({ .qAs = playerCards(2) });
    p->toggleTranslation();
    pick(QStringLiteral("German"));
    EXPECT_TRUE(ivra::test::runWithoutTime([&] { return !p->isTranslating(); }));
    ui::test::advance(*clock, 500);
    EXPECT_TRUE(p->showsTranslation());
    EXPECT_EQ(p->shownCard(), (StudyCard { "Q0", "A0" }));
    p->toggleTranslation();
    ui::test::advance(*clock, 500);
    EXPECT_EQ(p->shownCard(), (StudyCard { "q0", "a0" }));
    closePage();

    // The answer arrives after the player closed: nothing is shown and nothing is touched.
    hold = true;
    p = player({ .qAs = playerCards(2) });
    p->toggleTranslation();
    pick(QStringLiteral("French"));
    // The page is closed only after the request has reached the server, so that the late reply
    // meets a translation already under way.
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return server.requests().size() == 2; }));
    closePage();
    LocalHttpExchange *held = server.lastExchange();
    answer(*held);
    // Waits until the held exchange is finished, then lets a second pass, so that a late reaction
    // to the reply would have time to show a toast.
    EXPECT_TRUE(ivra::test::runWithoutTime([&] { return !held->isOpen(); }));
    ui::test::advance(*clock, 1000);
    EXPECT_TRUE(toastText().isEmpty());
}

TEST_F(FlashcardPlayerTest, TheStudyClockTicksEverySecond)
{
    IvraFlashcardPlayer *p = player({ .qAs = playerCards(1) });
    // The label reads 00:59 after only 57 more seconds, because about two seconds have already
    // passed on the study clock by the time the player is hosted.
    ui::test::advance(*clock, 59'000 - 2000);
    EXPECT_TRUE(labelTexts(p).contains(QStringLiteral("00:59")));
    ui::test::advance(*clock, 1000);
    EXPECT_TRUE(labelTexts(p).contains(QStringLiteral("01:00")));
}

TEST_F(FlashcardPlayerTest, TheTutorGetsTheSetAndItsCards)
{
    // The pending topic is static and outlives a test, so it is cleared before the tap and again
    // at the end to keep tests independent.
    chat::IvraAskAI::pending.reset();
    const QString text = QStringLiteral("Subject: Cells\nQuestions\n[Powerhouse?]\nAnswers\n{Mitochondrion}\n");
    // Only the set's text is given. The cards are read from it, and the tutor receives both the
    // raw text and the cards in their "Q:[...] A:{...}" form.
    IvraFlashcardPlayer *p = player({ .text = text });
    kit::IvraGlowButton *ask = nullptr;
    for (kit::IvraGlowButton *button : p->findChildren<kit::IvraGlowButton *>())
        if (button->label() == cards::_x(QStringLiteral("ask")))
            ask = button;
    ASSERT_TRUE(ask);
    tap(ask);
    EXPECT_EQ(chat::IvraAskAI::pending,
        chat::IvraChatTopic::flashcards(text, { QStringLiteral("Q:[Powerhouse?] A:{Mitochondrion}") }));
    chat::IvraAskAI::pending.reset();
}

TEST_F(FlashcardPlayerTest, ASetWithoutCardsShowsItsMessageUnderTheHeader)
{
    // The text has a subject but no questions. The header can still name the set, while everything
    // that depends on cards gives way to the message.
    IvraFlashcardPlayer *p = player({ .text = QStringLiteral("Subject: Empty\n") });
    const QStringList texts = labelTexts(p);
    EXPECT_TRUE(texts.contains(cards::_x(QStringLiteral("none"))));
    EXPECT_TRUE(texts.contains(QStringLiteral("Empty")));
    EXPECT_TRUE(p->findChildren<StudyHeaderButton *>().isEmpty()) << "no translate button";
}

} // namespace
} // namespace ivra::study::test
