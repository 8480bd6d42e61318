/*
 * Counts text-coloured pixels in a picture of the whole router to prove that a flashcard's text is
 * really painted, not merely present as a widget. The fixture opens the app's route table in a
 * test window, and the test pushes the card route with its cards in the query. Each count follows
 * enough virtual time for the entrance, turn or card change to end.
 */
#include "app/app_test_env.h"
#include "ui/navigation/ui_test_support.h"

#include <app/app_routes.h>
#include <app/create_router.h>
#include <study_sets/ui/flashcard_player.h>
#include <study_sets/ui/flip_card.h>
#include <ui_kit/kit/rich_text.h>

#include <ui/navigation/router.h>

#include <QUrlQuery>

#include <algorithm>

#include <gtest/gtest.h>

namespace ivra::app {
namespace {

using test::AppTestEnv;

// Questions stand in square brackets and answers in braces. Two of each are needed, as the last
// check moves on to a second card.
const QString kCards = QStringLiteral("Questions [What splits glucose in the cytoplasm?] [Where is most ATP made?] "
                                      "Answers {Glycolysis} {In the mitochondria}");

// The player as the app opens it: through the route table, with the page's entrance.
class FlashcardRouteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppTestEnv::finishLoading(AppTestEnv::signedOut());
        window.resize(430, 932);
        router = createRouter(shell::AppStateNotifier::instance(), &window, QStringLiteral("/"),
            appRoutes(shell::AppStateNotifier::instance()));
        router->resize(window.size());
        router->show();
        // Lets the start page settle before a test pushes its own route.
        ui::test::advance(env.clock(), 1000);
    }
    void TearDown() override
    {
        // The router goes while the window and the environment still exist, since members are
        // destroyed after TearDown. The QPointer then becomes null by itself.
        delete router;
        ui::test::advance(env.clock(), 1000);
    }

    // Looked up anew on each call, so no pointer to an earlier card is kept. Null when there is no
    // player.
    [[nodiscard]] study::FlipCard *card() const
    {
        const auto *player = router->findChild<study::IvraFlashcardPlayer *>();
        return player ? player->card() : nullptr;
    }
    // How much of the face's text area the window really shows in the text's own colour: a face
    // drawn before its text was laid out shows none.
    [[nodiscard]] int inkOnScreen(QWidget *face) const
    {
        const auto *text = face->findChild<kit::IvraRichText *>();
        if (!text || !text->isVisible())
            return 0;
        // Grabs the router and not the face, so that anything covering or clipping the text lowers
        // the count.
        const QImage shot = router->grab().toImage();
        const QRect area(text->mapTo(router, QPoint()), text->size());
        // White letters on the front's violet, dark letters on the back's white.
        const bool front = face == card()->front();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                // The text area may reach past the picture; those pixels are not on screen, and
                // QImage has no valid value for them.
                if (!shot.rect().contains(x, y))
                    continue;
                const QColor pixel = QColor::fromRgb(shot.pixel(x, y));
                // The weakest channel tells white from violet: white gives 255 and counts, while a
                // violet of 120, 60, 220 gives 60 and does not.
                const int lightest = std::min({ pixel.red(), pixel.green(), pixel.blue() });
                // On the back the sum decides: a dark 30, 30, 30 gives 90 and counts, the white
                // ground gives 765 and does not.
                if (front ? lightest > 225 : pixel.red() + pixel.green() + pixel.blue() < 400)
                    ++count;
            }
        return count;
    }

    AppTestEnv env;
    ui::test::TestWindow window;
    QPointer<ui::Router> router;
};

TEST_F(FlashcardRouteTest, TheQuestionShowsOnFirstSightAfterFlippingBackAndOnTheNextCard)
{
    QUrlQuery query;
    // The card text holds spaces, brackets and a question mark, so it is fully encoded below to
    // survive as one query value.
    query.addQueryItem(QStringLiteral("fullCardsDetails"), kCards);
    (void)router->push(QStringLiteral("/flashcard1?") + query.toString(QUrl::FullyEncoded));
    ui::test::advance(env.clock(), 2000);
    auto *player = router->findChild<study::IvraFlashcardPlayer *>();
    ASSERT_TRUE(player);
    ASSERT_TRUE(card());
    EXPECT_GT(inkOnScreen(card()->front()), 50) << "first sight";

    player->flip();
    // The margin past the turn's length makes sure the back is measured flat, not in mid-turn.
    ui::test::advance(env.clock(), study::FlipCard::kTurnMs + 100);
    EXPECT_GT(inkOnScreen(card()->back()), 50) << "the answer";
    player->flip();
    ui::test::advance(env.clock(), study::FlipCard::kTurnMs + 100);
    EXPECT_GT(inkOnScreen(card()->front()), 50) << "flipped back";

    player->mark(true);
    ui::test::advance(env.clock(), 2000);
    ASSERT_TRUE(card());
    EXPECT_GT(inkOnScreen(card()->front()), 50) << "the next card";
}

} // namespace
} // namespace ivra::app
