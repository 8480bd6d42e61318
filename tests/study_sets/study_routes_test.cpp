/*
 * Builds the flashcard and quiz pages from route parameters, as a link or a stored set would, and
 * checks the session and title their players end up with. Parameters that name a stored document
 * are futures and have to be completed before the page is built; the other parameters are read
 * straight from the query. The last test holds the pages to the length limit on texts that come
 * from a link.
 */
#include "study_fixture.h"

#include <study_sets/pages/flashcard_routes.h>
#include <study_sets/pages/quiz_routes.h>
#include <study_sets/pages/study_params.h>
#include <study_sets/ui/flashcard_player.h>
#include <study_sets/ui/quiz_player.h>

#include <backend/records/quizzes_record.h>

namespace ivra::study::test {
namespace {

using backend::QuizzQuestionStruct;

shell::FFParameters params(ui::ParameterList query, shell::ParamResolvers resolvers = {})
{
    ui::RouteState state;
    state.queryParameters = std::move(query);
    return shell::FFParameters(std::move(state), std::move(resolvers));
}

class StudyRoutesTest : public StudyTest { };

TEST_F(StudyRoutesTest, AStoredFlashcardSetPlaysFromItsReference)
{
    // The stored field is fullCardDetails while the query parameter further down is
    // fullCardsDetails; the two spellings are not interchangeable.
    const QString text = QStringLiteral("Subject: Cells\nQuestions\n[Powerhouse?]\nAnswers\n{Mitochondrion}\n");
    firebase::DocumentRef set = firebase::Firestore::instance().collection(QStringLiteral("flashcards")).doc();
    ASSERT_TRUE(await(set.set({ { QStringLiteral("fullCardDetails"), text } })).ok());

    // The query holds only the document's id. The resolvers turn it into a pending read, so the
    // parameters have futures until completeFutures has run.
    shell::FFParameters routed
        = params({ { "ref", set.id() } }, FlashcardBackendWidget::resolvers(firebase::Firestore::instance()));
    EXPECT_TRUE(routed.hasFutures());
    EXPECT_TRUE(await(routed.completeFutures()));
    FlashcardBackendWidget page(routed, services());
    EXPECT_EQ(page.player()->session().text(), text);
    EXPECT_EQ(page.player()->session().cards(), (QList<StudyCard> { { "Powerhouse?", "Mitochondrion" } }));
    EXPECT_EQ(page.player()->title(), "Cells");

    // This text has a subject but no questions, so the card can only come from qAs: "Q:[a] A:{b}"
    // is read as the pair a and b.
    FlashcardBackendWidget given(params({ { "fullCardsDetails", textQuery(QStringLiteral("Subject: Given\n")) },
                                     { "qAs", textListQuery({ "Q:[a] A:{b}" }) } }),
        services());
    EXPECT_EQ(given.player()->session().cards(), (QList<StudyCard> { { "a", "b" } })) << "the query wins";
}

TEST_F(StudyRoutesTest, AQuizPlaysFromItsFieldsWithPointsOnlyOnQuiz1)
{
    const QList<QuizzQuestionStruct> scheme {
        QuizzQuestionStruct(QStringLiteral("2 + 2?"), QStringList { "3", "4" }, 1, QStringLiteral("Count."), {}),
        QuizzQuestionStruct(QStringLiteral("3 + 3?"), QStringList { "6", "7" }, {}, {}, {}),
    };
    const ui::ParameterList query { { "fullQuizzesDetails", textQuery(QStringLiteral("Subject: Sums\n")) },
        { "quizScheme", quizSchemeQuery(scheme) }, { "feedback", textQuery(QStringLiteral("unused")) } };
    // Both pages get the same query, so the difference in awardsPoints comes from the page type
    // alone.
    Quiz1BackendWidget saved(params(query), services());
    EXPECT_EQ(saved.player()->session().questions(), scheme);
    EXPECT_EQ(saved.player()->title(), "Sums");
    EXPECT_FALSE(saved.player()->awardsPoints());
    Quiz1Widget open(params(query), services());
    EXPECT_TRUE(open.player()->awardsPoints());
    // Without parameters the page still builds: no questions, and the title falls back to "Quiz".
    Quiz1Widget empty(params({}), services());
    EXPECT_EQ(empty.player()->session().count(), 0);
    EXPECT_EQ(empty.player()->title(), "Quiz");
}

TEST_F(StudyRoutesTest, TextsFromALinkAreCutBeforeTheyAreLaidOut)
{
    // The emoji takes two UTF-16 units, the last one inside the limit and the first one past it. A
    // plain cut at kMaxTextParam would keep half of the pair, so the expected text is one unit
    // shorter, kMaxTextParam - 1.
    const QString huge = QString(kMaxTextParam - 1, QLatin1Char('x')) + QString::fromUtf8("😀") + QStringLiteral("yy");
    const QString cut = QString(kMaxTextParam - 1, QLatin1Char('x'));
    const QList<QuizzQuestionStruct> scheme {
        QuizzQuestionStruct(huge, QStringList { huge, "4" }, 1, huge, huge),
    };
    Quiz1Widget page(params({ { "fullQuizzesDetails", textQuery(QStringLiteral("Subject: ") + huge) },
                         { "quizScheme", quizSchemeQuery(scheme) } }),
        services());
    ASSERT_EQ(page.player()->session().count(), 1);
    // The limit applies to each text by itself: the long option is cut while its neighbour "4"
    // stays as it is.
    EXPECT_EQ(
        page.player()->session().questions().front(), QuizzQuestionStruct(cut, QStringList { cut, "4" }, 1, cut, cut));
    // "Subject: " shifts the text by nine units, so here the limit falls among the x's, no pair is
    // split and the full length is kept.
    EXPECT_EQ(page.player()->details().size(), kMaxTextParam);
    EXPECT_EQ(textListParam(params({ { "qAs", textListQuery({ huge, "b" }) } }), QStringLiteral("qAs")),
        (QStringList { cut, "b" }));
}

} // namespace
} // namespace ivra::study::test
