/*
 * Runs the list page, the set editors and the library page against stored documents, and the
 * library view by itself with data made by hand. The tests with stored data sign in first, since
 * the quizzes are written under the session's uid, then open a page and wait until the data it
 * shows matches. The view tests skip the store and pass setData a whole set of values, then look
 * at focus, language and text direction. Language and app direction are shared by the process, so
 * the tests that turn them to Arabic end in English again.
 */
#include "live_fixture.h"

#include <study_sets/library/library_parts.h>
#include <study_sets/library/library_view.h>
#include <study_sets/library/quizzpage2_widget.h>
#include <study_sets/lists/quizzpage_widget.h>
#include <study_sets/lists/set_editors.h>

#include <ui_kit/kit/field.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/scroll_area.h>

#include <ui/animation/ticker_mode.h>
#include <ui/layout/app_direction.h>
#include <ui/text/app_fonts.h>

#include "support/text_fit.h"

#include <i18n/localizations.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

#include <QScrollArea>
#include <QScrollBar>

namespace ivra::study::test {
namespace {

class SetListsTest : public LiveFixture {
public:
    // n quizzes of the student, the newest last written.
    void writeQuizzes(int n, const QString &uid)
    {
        // The number is padded to three digits, so i = 7 gives q007. A later call with the same i
        // writes to the same document rather than adding one, and a higher i gets a later
        // timeCreated, which makes the last one written the newest.
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(await(quizzes()
                                  .doc(QStringLiteral("q%1").arg(i, 3, 10, QChar(u'0')))
                                  .set({
                                      { QStringLiteral("uid"), uid },
                                      { QStringLiteral("timeCreated"),
                                          Value(Timestamp { 1'700'000'000'000'000LL + i * 1'000'000LL }) },
                                      { QStringLiteral("fullQuizzesDetails"),
                                          QStringLiteral("Title: Quiz %1\nQuestions\n[a]\n[b]").arg(i) },
                                      { QStringLiteral("Subject"), QStringLiteral("Biology") },
                                  })));
        }
    }
    // No tab given means nullopt, which the page treats as the quizzes tab. A call pushes a
    // further page on the navigator, so one test can open several in turn.
    QuizzpageWidget *openLists(std::optional<QString> tab = std::nullopt)
    {
        auto *lists = new QuizzpageWidget(app::studyServices(), nullptr, tab);
        navigator->pushRoute(lists, {});
        ui::test::settle();
        return lists;
    }
    // Scrolls to the end until every row of the window is built.
    void scrollToEnd(IvraStudySetsView *view)
    {
        // Building rows and loading more can make the content taller, so the bar's maximum is read
        // afresh on each round. Twenty rounds put a bound on it, so a list that keeps growing
        // cannot hang the test.
        for (int i = 0; i < 20; ++i) {
            QScrollBar *bar = view->scrollArea()->verticalScrollBar();
            bar->setValue(bar->maximum());
            view->ensureRows();
            ui::test::settle();
        }
    }
};

TEST_F(SetListsTest, AWindowOfThirtyGrowsNearTheEndAndTheLabelCounts)
{
    signIn();
    writeQuizzes(31, backend::Session::instance().uid());
    writeQuizzes(0, QStringLiteral("someone-else"));
    QuizzpageWidget *lists = openLists();
    // The pointer is null until the first results arrive, so it has to be waited for before it is
    // followed.
    ASSERT_TRUE(waitFor([&] { return lists->view()->data().quizzes != nullptr; }));
    // 31 quizzes are stored but the first window holds 30, which leaves exactly one for the
    // second.
    EXPECT_EQ(lists->view()->data().quizzes->length(), 30);
    // The label counts what is stored, not what is loaded: it reads 31 while the list still holds
    // 30. The count can come later than the rows, hence the wait.
    ASSERT_TRUE(waitFor([&] { return lists->view()->tabLabels()[0] == QStringLiteral("Quizzes · 31"); }));
    EXPECT_EQ(lists->view()->tabLabels()[1], QStringLiteral("Flashcards · 0"));
    EXPECT_TRUE(lists->view()->showsFloatingAdd());

    // The newest first; the row reads its title, subject and count from the document.
    const IvraStudyItem first = (*lists->view()->data().quizzes)[0];
    // The loop wrote i = 0 to 30, so the newest is "Quiz 30". Its count of 2 comes from the
    // bracketed [a] and [b] in its text.
    EXPECT_EQ(first.title, QStringLiteral("Quiz 30"));
    EXPECT_EQ(first.subject, QStringLiteral("Biology"));
    EXPECT_EQ(first.count, 2);

    // The first scroll brings the view near its end, which makes it ask for more. The second is
    // needed because the row of the 31st quiz can be built only after that quiz has arrived.
    scrollToEnd(lists->view());
    ASSERT_TRUE(waitFor([&] { return lists->view()->data().quizzes->length() == 31; }));
    scrollToEnd(lists->view());
    EXPECT_EQ(lists->view()->builtRows(), 31);
    EXPECT_FALSE(lists->view()->showsMoreSpinner());

    // The flashcards tab: empty, without the floating button.
    lists->view()->setData({ .tab = 1,
        .quizzes = lists->view()->data().quizzes,
        .cards = lists->view()->data().cards,
        .quizzesTotal = 31 });
    EXPECT_FALSE(lists->view()->showsFloatingAdd());
}

TEST_F(SetListsTest, TheTabParameterPicksFlashcardsOnlyWhenExact)
{
    signIn();
    // The match is case-sensitive: "flashcards" gives tab 1, while "Flashcards" and no parameter
    // both fall back to tab 0.
    EXPECT_EQ(openLists(QStringLiteral("flashcards"))->tab(), 1);
    EXPECT_EQ(openLists(QStringLiteral("Flashcards"))->tab(), 0);
    EXPECT_EQ(openLists()->tab(), 0);
}

TEST_F(SetListsTest, RenameWritesOnlyTheSubjectAndDeleteRemovesTheSet)
{
    signIn();
    writeQuizzes(2, backend::Session::instance().uid());
    const auto record = await(quizzes().doc(QStringLiteral("q000")).get());
    ASSERT_TRUE(record);
    auto quiz = backend::QuizzesRecord::fromSnapshot(*record);
    ASSERT_TRUE(quiz);
    auto *editor = new EditorQuizzesWidget(&window, *quiz, &device->haptics());
    editor->sheet()->openRename();
    // Taken before any rename, so that both saves below are compared with the untouched details.
    const Value before = await(quiz->reference().get())->data.value(QStringLiteral("fullQuizzesDetails"));

    // Typed text is trimmed, and a blank name leaves the stored subject as it was. The blank case
    // must come first: it expects the original "Biology", which the second case replaces with
    // "Physics".
    const struct {
        const char *typed;
        const char *stored;
    } renames[] = { { "   ", "Biology" }, { "  Physics ", "Physics" } };
    for (const auto &r : renames) {
        editor->sheet()->field()->lineEdit()->setText(QString::fromUtf8(r.typed));
        // The save is awaited so that the read after it sees the finished write.
        await(editor->sheet()->save());
        const auto after = await(quiz->reference().get());
        EXPECT_EQ(after->data.value(QStringLiteral("Subject")), Value(QString::fromUtf8(r.stored))) << r.typed;
        EXPECT_EQ(after->data.value(QStringLiteral("fullQuizzesDetails")), before);
    }

    // The card editor is given a reference and the present subject instead of a record, so it can
    // be made before its document is written.
    auto *cards = new EditorFlashcardsWidget(
        &window, flashcards().doc(QStringLiteral("c1")), QStringLiteral("Chem"), &device->haptics());
    ASSERT_TRUE(
        await(flashcards().doc(QStringLiteral("c1")).set({ { QStringLiteral("subject"), QStringLiteral("Chem") } })));
    cards->sheet()->openRename();
    cards->sheet()->field()->lineEdit()->setText(QStringLiteral("Chemistry"));
    await(cards->sheet()->save());
    // Comparing the whole map also shows that the rename added no other field. Cards keep their
    // subject under "subject", quizzes under "Subject", so a mix-up of the two would show here as
    // an extra key.
    EXPECT_EQ(await(flashcards().doc(QStringLiteral("c1")).get())->data,
        ValueMap({ { QStringLiteral("subject"), QStringLiteral("Chemistry") } }));

    // A sheet whose action succeeded is on its way out; deleting is a sheet of its own.
    auto *remover = new EditorQuizzesWidget(&window, *quiz, &device->haptics());
    remover->sheet()->openConfirm();
    await(remover->sheet()->remove());
    EXPECT_FALSE(await(quiz->reference().get())->exists);
    // The neighbour written along with it is still there, so the delete reached just the one
    // document.
    EXPECT_TRUE(await(quizzes().doc(QStringLiteral("q001")).get())->exists);
}

TEST_F(SetListsTest, TheLibraryListensOnlyWhileItsTabIsOnStage)
{
    // The app follows the user document; the library shows what it announces.
    const Subscription document
        = backend::authenticatedUserStream(firebase::FirebaseApp::instance(), backend::Session::instance()).listen({});
    signIn();
    writeQuizzes(8, backend::Session::instance().uid());
    auto *wrapper = new QWidget(&window);
    auto *library = new Quizzpage2Widget(app::studyServices(), wrapper);
    // No layout joins the two widgets, so both are given their size by hand.
    wrapper->resize(400, 800);
    library->resize(400, 800);
    wrapper->show();
    ui::test::settle();
    EXPECT_TRUE(library->feedsActive());
    ASSERT_TRUE(waitFor([&] { return library->view()->data().quizzes.has_value(); }));
    // Eight quizzes are stored and the preview stops at six.
    EXPECT_EQ(library->view()->data().quizzes->size(), 6u); // the preview never pages
    EXPECT_EQ(library->view()->data().flashcards->size(), 0u);
    EXPECT_EQ(library->view()->data().points, QStringLiteral("0"));

    // Off stage the way the shell does it: tickers off, then hidden.
    ui::TickerMode::setEnabled(wrapper, false);
    // Hiding the wrapper hides the library inside it, although the library's own hide is never
    // called.
    wrapper->hide();
    EXPECT_FALSE(library->feedsActive());
    // This rewrites q000 to q007 and adds q008 while the library is off stage.
    writeQuizzes(9, backend::Session::instance().uid());
    ui::TickerMode::setEnabled(wrapper, true);
    wrapper->show();
    EXPECT_TRUE(library->feedsActive());
    // The first round of writes ended at "Quiz 7", so "Quiz 8" in front proves that the feeds took
    // up the change made while they were off.
    ASSERT_TRUE(waitFor([&] { return library->view()->data().quizzes->front().title == QStringLiteral("Quiz 8"); }));

    // The stats follow the user document.
    ASSERT_TRUE(
        await(backend::Session::instance().reference()->update({ { QStringLiteral("totalPoints"), qint64(12500) } })));
    // The points read "0" while the user document had no total; 12500 is then shown with a
    // thousands separator.
    ASSERT_TRUE(waitFor([&] { return library->view()->data().points == QStringLiteral("12,500"); }));
}

TEST_F(SetListsTest, TabReachesEachLibraryCardWithARingAndEnterOrSpaceOpensIt)
{
    for (const int width : { 400, 1400 }) {
        SCOPED_TRACE(width);
        // The callbacks note the name of what they open, so the test can tell both which card
        // answered and how often.
        QStringList opened;
        IvraLibraryView view(nullptr,
            { [&] { opened << QStringLiteral("solutions"); }, [&] { opened << QStringLiteral("flashcards"); },
                [&] { opened << QStringLiteral("quizzes"); } },
            &device->haptics());
        // Empty lists are not the same as unset ones: they stand for data that has arrived and
        // holds nothing, so the cards are there to be reached.
        view.setData({ .solutions = std::vector<IvraLibrarySolution> {},
            .flashcards = QStringList {},
            .quizzes = std::vector<IvraQuizItem> {},
            .points = QStringLiteral("0"),
            .streak = 1 });
        view.resize(width, 900);
        view.show();
        // Qt reports no focus widget while no window of the application is active, so the Tab walk
        // below depends on this.
        QApplication::setActiveWindow(&view);
        ui::test::settle();

        const std::pair<LibrarySection *, const char *> cards[] = {
            { view.flashcardsSection(), "flashcards" },
            { view.quizzesSection(), "quizzes" },
            { view.solutionsSection(), "solutions" },
        };
        QSet<QWidget *> reached;
        // Other controls may take the focus between the cards, so up to twelve presses are allowed
        // for three cards. The set keeps a card met twice from counting twice.
        for (int step = 0; step < 12 && reached.size() < 3; ++step) {
            QWidget *from = QApplication::focusWidget();
            // Before the first press nothing may have the focus, and the key then goes to the view
            // itself.
            QTest::keyClick(from ? from : &view, Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            ASSERT_NE(now, nullptr) << "a Tab stop takes the focus at step " << step;
            for (const auto &[card, _] : cards) {
                if (static_cast<QWidget *>(card) == now) {
                    EXPECT_TRUE(card->isFocusRingShown()) << card->title().toStdString();
                    EXPECT_EQ(card->accessibleName(), card->title());
                    reached.insert(card);
                }
            }
        }
        EXPECT_EQ(reached.size(), 3);

        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Space }) {
            for (const auto &[card, name] : cards) {
                // Cleared for each key and card, so the comparison demands exactly one opening: a
                // key that fired twice would leave two names in the list.
                opened.clear();
                card->setFocus(Qt::TabFocusReason);
                QTest::keyClick(card, key);
                EXPECT_EQ(opened, QStringList { QString::fromUtf8(name) }) << key;
            }
        }
    }
}

// A language switch turns the whole library at once. Its rows read their texts at each paint,
// while the header and the section cards kept theirs from when they were made: a feed's update
// after a switch left the page half in the old language.
TEST_F(SetListsTest, TheLibraryTurnsWhollyToANewLanguage)
{
    // Arabic is loaded before the view is made, so the texts it takes at construction are Arabic
    // ones.
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar")));
    IvraLibraryView view(nullptr, {}, nullptr);
    const IvraLibraryView::Data data { .solutions = std::vector<IvraLibrarySolution> {},
        .flashcards = QStringList {},
        .quizzes = std::vector<IvraQuizItem> {},
        .points = QStringLiteral("0"),
        .streak = 1 };
    view.setData(data);
    view.resize(400, 900);
    view.show();
    ui::test::settle();

    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
    // The same data goes in again, so any text that changes does so because of the language and
    // not because of new values.
    view.setData(data); // a feed's update
    ui::test::settle();
    QStringList shown;
    for (const kit::IvraKineticText *title : view.findChildren<kit::IvraKineticText *>())
        if (title->isVisibleTo(&view))
            shown << title->text();
    for (const QLabel *label : view.findChildren<QLabel *>())
        if (label->isVisibleTo(&view))
            shown << label->text();
    for (const LibrarySection *section : { view.flashcardsSection(), view.quizzesSection(), view.solutionsSection() })
        shown << section->title() << section->accessibleName();
    // The three sections alone give six texts, a title and an accessible name each, so at least
    // three more must come from visible labels. Without this floor the loop below could pass
    // having looked at too little.
    ASSERT_GE(shown.size(), 9);
    for (const QString &text : shown)
        EXPECT_FALSE(text.isRightToLeft()) << text.toStdString() << " left in Arabic";
}

// A solution's title reads in its own direction on each of its lines: in the Arabic library "F = ma
// للمبتدئين" ("F = ma for beginners") starts at the right with the formula, on whichever line
// the two meet, and so does a longer title whose second line opens with a formula.
TEST_F(SetListsTest, ASolutionTileTitleReadsInItsOwnDirectionOnEveryLine)
{
    ui::registerAppFonts();
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar")));
    // The direction is set apart from the language, so loading Arabic is not relied on to turn the
    // layout.
    ui::setAppDirection(Qt::RightToLeft);
    struct Case {
        const char *name;
        QString title;
        QString before; // two words of the title, before and after in reading order
        QString after;
    };
    const Case cases[] = {
        { "a formula, then Arabic", u"F = ma للمبتدئين"_qs, u"ma"_qs, u"للمبتدئين"_qs },
        { "wrapped, its second line opening with the formula", u"قوانين نيوتن الثلاثة F = ma للمبتدئين"_qs, u"ma"_qs,
            u"للمبتدئين"_qs },
    };
    for (const int width : { 430, 1400 }) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(width));
            IvraLibraryView view(nullptr, {}, nullptr);
            view.setData({ .solutions = std::vector<IvraLibrarySolution> { { c.title, u"فيزياء"_qs } },
                .flashcards = QStringList {},
                .quizzes = std::vector<IvraQuizItem> {},
                .points = QStringLiteral("0"),
                .streak = 1 });
            view.resize(width, 900);
            view.show();
            ui::test::settle();
            auto *tiles = view.findChild<SolutionTiles *>();
            ASSERT_TRUE(tiles);
            const QList<ivra::test::TextRun> runs = ivra::test::textRuns(tiles);
            // Gives the box of the first run that contains the word, or a null box when no run
            // does.
            const auto runOf = [&](const QString &word) {
                const auto run = std::find_if(
                    runs.begin(), runs.end(), [&](const ivra::test::TextRun &r) { return r.text.contains(word); });
                return run == runs.end() ? QRectF() : run->box;
            };
            const QRectF before = runOf(c.before);
            const QRectF after = runOf(c.after);
            // Two missing words would both have their centre at the origin and be compared as if
            // they shared a line, so both must be found first.
            ASSERT_FALSE(before.isNull() || after.isNull());
            // Centres less than 2 apart in height count as one line, where the word read first
            // must lie further right. Otherwise the title has wrapped between the two, and the
            // word read first must be on the higher line.
            if (std::abs(before.center().y() - after.center().y()) < 2)
                EXPECT_GT(before.center().x(), after.center().x()) << "the formula reads first, at the right";
            else
                EXPECT_LT(before.center().y(), after.center().y());
        }
    }
    // Puts back the shared direction and language, which would otherwise carry over into tests
    // that run later in this process.
    ui::setAppDirection(Qt::LeftToRight);
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
}

} // namespace
} // namespace ivra::study::test
