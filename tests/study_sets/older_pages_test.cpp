/*
 * Puts the older quiz, flashcard and result widgets into a test window and checks the counts,
 * texts, points, popups and haptics they produce. Two helpers make matching input: structured
 * questions, and a details text that lists questions in brackets. Most tests host a page, drive it
 * through its own methods or a mouse click, and then move the virtual clock by hand, because
 * countdowns, slides and writes to the user document show up only after time has passed. Other
 * tests build a widget straight from route parameters and read its values without showing it.
 */
#include "study_fixture.h"

#include <study_sets/legacy/feedback_widget.h>
#include <study_sets/legacy/flashcard_overview.h>
#include <study_sets/legacy/quiz_sc_widget.h>
#include <study_sets/pages/postflashcards_widget.h>
#include <study_sets/pages/postqiuz_widget.h>
#include <study_sets/pages/study_params.h>

#include <ui_kit/pages/lottie_view.h>

#include <ui/animation/animation_controller.h>

#include <core/value.h>

#include <limits>
#include <memory>

namespace ivra::study::test {
namespace {

using backend::QuizzQuestionStruct;

// Index 1 is the right answer of every question, so tapOption(1) answers correctly and
// tapOption(0) would not. The optional translation-like last argument stays empty.
QList<QuizzQuestionStruct> scheme(int count)
{
    QList<QuizzQuestionStruct> list;
    for (int i = 0; i < count; ++i)
        list << QuizzQuestionStruct(QStringLiteral("q%1").arg(i), QStringList { "a", "b", "c", "d", "e", "f" }, 1,
            QStringLiteral("because %1").arg(i), {});
    return list;
}

// Gives one bracketed line per question below the "Questions" heading; listed(3) is what makes
// listedCount() return 3.
QString listed(int count)
{
    QString text = QStringLiteral("Subject: Chemistry\nQuestions\n");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("[q%1]\n").arg(i);
    return text;
}

class OlderPagesTest : public StudyTest { };

TEST_F(OlderPagesTest, QuizSCCountsPagesHeaderAndTheWayOut)
{
    // The two inputs disagree on purpose: 3 questions in the text and 35 in the list. This shows
    // which source each number comes from, and that the page limit of 30 does not change the 35 in
    // the header.
    auto *page = host(new QuizSCWidget(nullptr, services(), { listed(3), scheme(35) }));
    EXPECT_EQ(page->pages().size(), 30);
    EXPECT_EQ(page->headerText(), "Question 1 of 35");
    EXPECT_EQ(page->listedCount(), 3);
    page->next();
    page->next();
    EXPECT_EQ(page->headerText(), "Question 3 of 35");
    EXPECT_EQ(page->currentPage(), 2);
    page->previous();
    EXPECT_EQ(page->currentPage(), 1);
    // The shown number is capped at the total: question 5 of 3 reads as 3, and with a total of 0
    // it reads as 0.
    EXPECT_EQ(QuizSCModel::shownNumber(5, 3), 3);
    EXPECT_EQ(QuizSCModel::shownNumber(1, 0), 0);
    // The countdown started after the first frame, which hosting the page took 2 s past.
    EXPECT_TRUE(labelTexts(page).contains(QStringLiteral("09:58")));
    // 58 seconds take 09:58 to 09:00. The next step of 600 seconds is longer than the 540 left, so
    // a countdown without a floor would pass zero here.
    ui::test::advance(*clock, 58'000);
    EXPECT_TRUE(labelTexts(page).contains(QStringLiteral("09:00")));
    ui::test::advance(*clock, 600'000);
    EXPECT_TRUE(labelTexts(page).contains(QStringLiteral("00:00"))) << "it stops at zero";
}

TEST_F(OlderPagesTest, QuizSCPointsAreSentEvenWhenTheChatReplacedThePage)
{
    const QString uid = signUp({ { "totalPoints", 0 } });
    // A QPointer turns null when its widget is destroyed, which is how the test can later tell
    // that the page is gone without touching freed memory.
    QPointer<QuizSCWidget> page = host(new QuizSCWidget(nullptr, services(), { listed(2), scheme(2) }));
    page->tapOption(1);
    ui::test::advance(*clock, 400);
    EXPECT_TRUE(page->model().answered);
    ASSERT_TRUE(window.findChild<FeedbackWidget *>());
    EXPECT_EQ(window.findChild<FeedbackWidget *>()->emoji(), u"🚀"_qs);
    page->tapOption(0);
    ui::test::advance(*clock, 400);
    EXPECT_EQ(window.findChildren<FeedbackWidget *>().size(), 1) << "a second tap is ignored";

    // What "Ask IvraAI" does: the whole stack goes, the page and its popup with it.
    navigator->replaceAll(new QWidget, {});
    ui::test::advance(*clock, 1000);
    EXPECT_FALSE(page);
    // One right answer is worth 50 points on top of the stored 0. The write finishes after the
    // page has been destroyed, so it must not depend on the page being alive.
    EXPECT_TRUE(ivra::test::runVirtual(
        *clock, [&] { return userDocument(uid).value(QStringLiteral("totalPoints")) == Value(50); }, 1000));
}

TEST_F(OlderPagesTest, FeedbackPopupKinds)
{
    // The title depends on whether the question was answered, the emoji on both flags: an
    // unanswered question gives a hint, whatever the text.
    struct Case {
        bool isCorrect;
        bool answered;
        const char *title;
        QString emoji;
    };
    const Case cases[] = {
        { true, true, "Feedback", u"🚀"_qs },
        { false, true, "Feedback", u"❌"_qs },
        { false, false, "Hint", u"🤔"_qs },
    };
    for (const Case &c : cases) {
        // The text is left empty in each case, so the body must fall back to the word "Feedback",
        // even under the "Hint" title.
        FeedbackWidget popup(nullptr, {}, c.isCorrect, c.answered, nullptr);
        EXPECT_EQ(popup.title(), c.title);
        EXPECT_EQ(popup.emoji(), c.emoji);
        EXPECT_EQ(popup.body(), "Feedback") << "an empty text";
    }
    // The locale is switched before the popup is built, so the title is looked up in Arabic.
    useLocale(QStringLiteral("ar"));
    EXPECT_EQ(FeedbackWidget(nullptr, QStringLiteral("x"), false, false, nullptr).title(), u"تلميح"_qs);
}

TEST_F(OlderPagesTest, ResultPageCelebratesGoodScoresOnly)
{
    struct Case {
        int correct;
        int total;
        bool celebrates;
    };
    // The ratios are 0.8, 0.5 and about 0.47: great, good exactly on its boundary, and just below
    // it.
    for (const Case &c : { Case { 8, 10, true }, Case { 2, 4, true }, Case { 7, 15, false } }) {
        SCOPED_TRACE(testing::Message() << c.correct << " of " << c.total);
        // The page plays its haptic while it is being hosted, so the record has to be emptied
        // before that and not after.
        device->fakeHaptics().clear();
        auto *page = host(new PostqiuzWidget(nullptr, services(), { c.correct, c.total }));
        EXPECT_EQ(page->model().great || page->model().good, c.celebrates);
        // A value above zero means the confetti animation has begun to run; on a low score it
        // stays at its start.
        EXPECT_EQ(page->confetti()->value() > 0, c.celebrates);
        EXPECT_EQ(device->fakeHaptics().calls().size(), c.celebrates ? 1u : 0u);
        closePage();
    }
}

TEST_F(OlderPagesTest, FlashcardResultLines)
{
    // Each card counts 50 points, so 12 cards give 600.
    PostflashcardsWidget twelve(nullptr, 12, nullptr);
    ASSERT_TRUE(twelve.findChild<kit::LottieView *>());
    EXPECT_TRUE(twelve.findChild<kit::LottieView *>()->isLoaded()) << "our own celebration animation";
    EXPECT_EQ(twelve.pointsLine(), "You have got 600 points");
    EXPECT_EQ(twelve.cardsLine(), "You'be mastered  12 Flashcards");
    useLocale(QStringLiteral("fr"));
    // The other wording comes from the locale, not from the count of one: in English a single card
    // still reads "mastered", as checked below.
    EXPECT_EQ(PostflashcardsWidget(nullptr, 1, nullptr).cardsLine(), "You'be completed 1 Flashcards");

    // The set's worth, whatever the student has stored, and nothing is written.
    signUp({ { QStringLiteral("totalPoints"), 150 } });
    useLocale(QStringLiteral("en"));
    std::unique_ptr<QWidget> bare(PostflashcardsWidget::build(shell::FFParameters(ui::RouteState {}), services()));
    // release() gives up the smart pointer's ownership before hosting, so the page is not deleted
    // a second time at the end of the test.
    auto *page = host(static_cast<PostflashcardsWidget *>(bare.release()));
    ui::test::settle();
    // A missing card count is taken as 1, hence 50 points.
    EXPECT_EQ(page->pointsLine(), "You have got 50 points") << "opened without the parameter";
    EXPECT_EQ(page->cardsLine(), "You'be mastered  1 Flashcards");
    const auto labels = page->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
        [](const QLabel *label) { return label->text() == QStringLiteral("You have got 50 points"); }));
    EXPECT_EQ(backend::Session::instance().document()->totalPoints(), 150);
    useLocale(QStringLiteral("ar"));
    EXPECT_EQ(PostflashcardsWidget(nullptr, 12, nullptr).pointsLine(), u"لقد حصلت على 600 نقاط"_qs);
}

TEST_F(OlderPagesTest, ResultPagesBoundCountsFromLinksAndNotifications)
{
    // Packs a single count into the route's extra map under the given name, as a page opened by
    // navigation would receive it.
    const auto params = [](const char *name, qint64 count) {
        ui::RouteState state;
        state.extra = ValueMap { { QString::fromLatin1(name), Value(count) } };
        return shell::FFParameters(state);
    };
    const qint64 largest = std::numeric_limits<qint64>::max();
    struct Case {
        qint64 given;
        int kept;
    };
    // The counts arrive as 64-bit values and are kept as int, so they must be bounded before they
    // are narrowed. A plain cast of the largest value would give -1. Negative counts become 0,
    // large ones kMaxCountParam.
    for (const Case &c : { Case { 12, 12 }, Case { 100000000, kMaxCountParam }, Case { largest, kMaxCountParam },
             Case { -3, 0 }, Case { std::numeric_limits<qint64>::min(), 0 } }) {
        SCOPED_TRACE(c.given);
        // Neither page is hosted; the smart pointers delete both at the end of each round.
        std::unique_ptr<QWidget> cards(PostflashcardsWidget::build(params("totalCards", c.given), services()));
        EXPECT_EQ(static_cast<PostflashcardsWidget *>(cards.get())->cardsLine(),
            QStringLiteral("You'be mastered  %1 Flashcards").arg(c.kept));
        std::unique_ptr<QWidget> quiz(PostqiuzWidget::build(params("totalQuestions", c.given), services()));
        EXPECT_EQ(static_cast<PostqiuzWidget *>(quiz.get())->result().totalQuestions, c.kept);
    }
}

TEST_F(OlderPagesTest, OverviewCarouselHoldsAtMostThirtyPages)
{
    // 45 cards are more than the carousel's limit, so the 30 below comes from the limit and not
    // from the input.
    QStringList many;
    for (int i = 0; i < 45; ++i)
        many << QStringLiteral("Q:[%1] A:{x}").arg(i);
    auto *page = host(new Flashcard1Copy2Widget(nullptr, {}, many, &device->haptics()));
    CardCarousel *carousel = page->overview()->carousel();
    EXPECT_EQ(carousel->pageCount(), 30);
    EXPECT_EQ(page->overview()->title(), "subject");
    QTest::mouseClick(carousel, Qt::LeftButton, {}, carousel->dotRect(2).center().toPoint());
    // The page number changes at once with the click, while the position slides there over
    // kSlideMs; both are checked because they differ during the slide.
    EXPECT_EQ(carousel->page(), 2);
    ui::test::advance(*clock, CardCarousel::kSlideMs);
    EXPECT_DOUBLE_EQ(carousel->position(), 2.0);
    // An empty card list and a null haptics pointer are valid input and give a carousel without
    // pages.
    EXPECT_EQ(Flashcard1Copy2Widget(nullptr, {}, {}, nullptr).overview()->carousel()->pageCount(), 0);
}

} // namespace
} // namespace ivra::study::test
