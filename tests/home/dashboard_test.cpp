/*
 * Drives the home tab in a router and window on virtual time: the walkthrough, recent activity,
 * widget links, the goal and progress sheets and the create menu, with the recent card tested
 * alone at the end. The usual path is to sign up, open the tab and call advance, which settles
 * waiting work and moves the clock. Data the tab shows comes from Firestore, the fixture's
 * lessons, FFAppState and preferences. A test that closes the tab itself deletes router and sets
 * it to null, since TearDown deletes it too.
 */
#include "dashboard_fixture.h"

#include <home/engine/plus_guide.h>
#include <home/sheets/create_menu.h>
#include <home/sheets/goal_sheets.h>
#include <home/sheets/progress_sheet.h>
#include <home/sheets/sheet_parts.h>
#include <home/ui/home_recent.h>
#include <home/ui/home_texts.h>
#include <home/ui/plus_guide_card.h>

#include <backend/auth/auth_util.h>
#include <backend/records/flashcards_record.h>
#include <shell/router/tab_request.h>
#include <study_sets/api/options_dialogs.h>
#include <ui/animation/entrance_effect.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/sheets/count_picker.h>
#include <ui_kit/sheets/sheet_frame.h>
#include <whiteboard/api/open_request.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::home;
using namespace ivra::home::test;

namespace {

class HomeTabTest : public DashboardTest {
protected:
    // Both requests are reached through free functions and outlive the fixture, so one left set
    // here would still be waiting in the next test.
    void TearDown() override
    {
        whiteboard::whiteboardOpenRequest().clear();
        shell::navTabRequest().setValue(std::nullopt);
        DashboardTest::TearDown();
    }

    // Takes the query part only, such as "a=newcards". The link is handed over with the fake
    // clock, so its age is counted in virtual time.
    void pend(const QString &link)
    {
        ASSERT_TRUE(IvraHomeWidgets::redirect(QUrl(QStringLiteral("ivraai://widgets/w?") + link), *fakeClock));
    }
    // Writes a flashcard set straight to Firestore, past the tab, and the owner may be someone
    // else. timeCreated is the virtual now, so a test that checks the order of entries sets the
    // clock first.
    void addSet(const QString &id, const QString &owner, const QString &details)
    {
        ASSERT_TRUE(run(firebase::Firestore::instance()
                            .doc(QStringLiteral("flashcards/") + id)
                            .set({ { QStringLiteral("uid"), owner }, { QStringLiteral("fullCardDetails"), details },
                                { QStringLiteral("timeCreated"), Timestamp { fakeClock->nowMicros() } } }))
                        .ok());
        settle();
    }
    // Closes whatever dialog or sheet is on top of the home tab.
    void closeTop()
    {
        router->navigator()->pop();
        // Gives the leaving route time to finish, so that a later shown() or route count does not
        // meet it.
        advance(400);
    }
};

TEST_F(HomeTabTest, ANewUserSeesTheWalkthroughOnceAndItsTapOpensTheMenu)
{
    signUp(QStringLiteral("lina@example.com"), { { QStringLiteral("display_name"), QStringLiteral("Lina") } });
    open();
    // open() has already advanced 50 ms, so the two checks fall at about 850 and 1050 ms, on
    // either side of the wait.
    advance(800);
    EXPECT_FALSE(walkthrough()) << "it waits 900 ms";
    EXPECT_EQ(Preferences::instance().getBool(QString::fromLatin1(IvraPlusGuide::kSeenKey)), true)
        << "seen is stored before the overlay shows";
    advance(200);
    ui::CoachMark *mark = walkthrough();
    ASSERT_TRUE(mark);
    EXPECT_EQ(page->view()->plusButton()->objectName(), QString::fromLatin1(IvraPlusGuide::kPlusKey));
    ASSERT_TRUE(window.findChild<PlusGuideCard *>());

    // A tap through the hole on the plus button: the overlay goes, the menu follows 350 ms later.
    const QWidget *plus = page->view()->plusButton();
    // mouseClick wants a position inside the widget it is sent to, so the button's centre goes
    // through global coordinates into those of the overlay.
    QTest::mouseClick(mark, Qt::LeftButton, {}, mark->mapFromGlobal(plus->mapToGlobal(plus->rect().center())));
    // 100 ms fall short of the menu's delay and the 400 that follow go past it, so the checks see
    // the gap between overlay and menu.
    advance(100);
    EXPECT_FALSE(walkthrough());
    EXPECT_FALSE(page->model().walkthroughController);
    EXPECT_FALSE(shown<AioptionsWidget>());
    advance(400);
    EXPECT_TRUE(shown<AioptionsWidget>());
    closeTop();

    delete router;
    router = nullptr;
    IvraStreak::resetDayKey();
    open();
    // Well past the 900 ms, so a missing walkthrough is not merely a late one.
    advance(1500);
    EXPECT_FALSE(walkthrough()) << "never a second time";
}

// The guide spans the overlay; beside its card lies the overlay, where a tap goes on, while a
// tap on the card does nothing.
TEST_F(HomeTabTest, ATapBesideTheWalkthroughsCardGoesOnAndOneOnItDoesNot)
{
    signUp(QStringLiteral("omar@example.com"), { { QStringLiteral("display_name"), QStringLiteral("Omar") } });
    open();
    advance(1000);
    ASSERT_TRUE(walkthrough());
    auto *guide = window.findChild<PlusGuideCard *>();
    ASSERT_TRUE(guide);
    const QRect card = guide->card()->geometry();
    // Keeps the second click inside the guide: with the card closer to the side, left() - 4 could
    // fall below zero and miss it.
    ASSERT_GT(card.left(), 4) << "the card keeps off the sides";

    QTest::mouseClick(guide, Qt::LeftButton, {}, QPoint(card.left() + 4, card.center().y()));
    advance(100);
    EXPECT_TRUE(walkthrough()) << "on the card's edge";
    QTest::mouseClick(guide, Qt::LeftButton, {}, QPoint(card.left() - 4, card.center().y()));
    advance(100);
    EXPECT_FALSE(walkthrough()) << "beside it";
}

// The card's button is where the keyboard lands, with its ring; each key that ends the
// walkthrough leaves the menu closed and the focus back on the page.
TEST_F(HomeTabTest, TheWalkthroughIsAnsweredFromTheKeyboard)
{
    const struct {
        const char *name;
        Qt::Key key;
    } cases[] = { { "Return", Qt::Key_Return }, { "Space", Qt::Key_Space }, { "Escape", Qt::Key_Escape } };
    // A widget has the keyboard focus only in the active window, so without this the focus checks
    // below could not hold.
    QApplication::setActiveWindow(&window);
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The seen flag belongs to the preferences, not to the account. Left from the case before,
        // it would keep the walkthrough from the new user as well.
        Preferences::instance().remove(QString::fromLatin1(IvraPlusGuide::kSeenKey)); // a new device too
        signUp(QStringLiteral("keys%1@example.com").arg(++n),
            { { QStringLiteral("display_name"), QStringLiteral("Sami") } });
        open();
        advance(1000);
        ASSERT_TRUE(walkthrough());
        const auto *guide = window.findChild<PlusGuideCard *>();
        ASSERT_TRUE(guide);
        kit::IvraGlowButton *ok = guide->okButton();
        ASSERT_TRUE(ok);
        EXPECT_TRUE(ok->hasFocus());
        EXPECT_TRUE(ok->isFocusRingShown());

        QTest::keyClick(ok, c.key);
        advance(500);
        EXPECT_FALSE(walkthrough());
        EXPECT_FALSE(shown<AioptionsWidget>()) << "only a tap on the plus button opens the menu";
        const QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && router->isAncestorOf(focus));
        delete router;
        // No open() follows the last case, so TearDown would delete the same router a second time
        // were it not null.
        router = nullptr;
        signOut();
    }
}

TEST_F(HomeTabTest, TheWalkthroughIsOnlyForNewUsersWithReadablePreferences)
{
    // One counter above zero is enough to count as no longer new. The last case has no counters
    // and would see the walkthrough, but its flag holds text where a bool is read, and an
    // unreadable flag counts against showing it. That text stays in the preferences, so the case
    // has to come last.
    const struct {
        const char *name;
        ValueMap fields;
        bool brokenFlag;
    } cases[] = {
        { "solved one", { { QStringLiteral("numberOfProbelms"), 1 } }, false },
        { "made flashcards", { { QStringLiteral("numberOfFlashcards"), 2 } }, false },
        { "made a quiz", { { QStringLiteral("numberofQuizzes"), 3 } }, false },
        { "flag unreadable", {}, true },
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.brokenFlag)
            Preferences::instance().setString(QString::fromLatin1(IvraPlusGuide::kSeenKey), QStringLiteral("??"));
        signUp(QStringLiteral("user%1@example.com").arg(++n), c.fields);
        open();
        advance(1500);
        EXPECT_FALSE(walkthrough());
        delete router;
        router = nullptr;
        signOut();
    }
}

TEST_F(HomeTabTest, RecentActivityMergesTheFeedsAndTheLessons)
{
    const QString uid = signUp(QStringLiteral("lina@example.com"), { { QStringLiteral("numberOfProbelms"), 2 } });
    // Set before the flashcards are added, which makes them of 12:00 and the lesson of 9:00. The
    // newer one comes first: Verbs at index 0, Fractions at index 1.
    fakeClock->setNow(local(2026, 3, 20, 12, 0));
    lessons = std::vector<whiteboard::SessionSummary> {
        { .id = QStringLiteral("L1"), .title = QStringLiteral("Fractions"), .updatedAt = local(2026, 3, 20, 9, 0) }
    };
    addSet(QStringLiteral("c1"), uid, QStringLiteral("Title: Verbs\nQuestions [go?] Answers {went}"));
    open();
    advance(200);
    ASSERT_TRUE(page->recent());
    ASSERT_EQ(page->recent()->size(), 2u);
    EXPECT_EQ((*page->recent())[0].activity.title, QStringLiteral("Verbs"));
    EXPECT_EQ((*page->recent())[1].activity.kind, IvraActivityKind::lesson);
    EXPECT_EQ(page->view()->recentCard()->rows().size(), 2u);

    // The number is an index into recent(). A lesson pushes no page: its id and the wanted tab are
    // left as requests. A flashcard set opens a route of its own, as the second call shows.
    page->openRecent(1);
    EXPECT_EQ(whiteboard::whiteboardOpenRequest().value(), QStringLiteral("L1"));
    EXPECT_EQ(shell::navTabRequest().value(), QStringLiteral("whiteboard"));
    page->openRecent(0);
    advance(400);
    EXPECT_EQ(topRoute(), QStringLiteral("FlashcardBackend"));
}

TEST_F(HomeTabTest, AFailedLessonListStillEndsTheLoading)
{
    signUp(QStringLiteral("lina@example.com"), { { QStringLiteral("numberOfProbelms"), 2 } });
    lessons = whiteboard::WhiteboardApiException { QStringLiteral("unavailable"), {}, {} };
    open();
    advance(200);
    // An unset list means still loading and an empty one means loaded with nothing in it, so a
    // failed request must end in the empty one.
    ASSERT_TRUE(page->recent());
    EXPECT_TRUE(page->recent()->empty());
}

// On a computer where the name was never typed, the greeting takes the user document's; the
// one typed here comes first.
TEST_F(HomeTabTest, TheGreetingNamesTheStudentFromTheUserDocument)
{
    // Looks through the page at each call, so it reads the text shown at that moment. With no
    // greeting it gives an empty string, which fails the checks below without a crash.
    const auto greeting = [this] {
        for (const kit::IvraKineticText *text : page->findChildren<kit::IvraKineticText *>()) {
            if (text->text().contains(QStringLiteral("Welcome")))
                return text->text();
        }
        return QString();
    };
    // The stored name begins with a space: taking the text up to the first space without trimming
    // would give no name.
    signUp(QStringLiteral("lina@example.com"), { { QStringLiteral("display_name"), QStringLiteral(" Lina Haddad") } });
    open();
    advance(200);
    EXPECT_TRUE(greeting().contains(QStringLiteral("Lina"))) << greeting().toStdString();

    base::FFAppState::instance().setUserName(QStringLiteral("Lee"));
    // Sent by hand, because the user document itself has not changed and the name typed here lives
    // in FFAppState.
    backend::Session::instance().documentChanged().notifyListeners();
    advance(200);
    EXPECT_TRUE(greeting().contains(QStringLiteral("Lee"))) << greeting().toStdString();
}

// What the student made on another tab is there when the home tab is back on stage, and the
// tab speaks the language the settings switched to, as every other page does.
TEST_F(HomeTabTest, RecentActivityFollowsNewWorkAndTheLanguage)
{
    const QString uid = signUp(QStringLiteral("lina@example.com"), { { QStringLiteral("numberOfProbelms"), 2 } });
    fakeClock->setNow(local(2026, 3, 20, 12, 0));
    base::FFAppState::instance().setUserName(QStringLiteral("Lina"));
    open();
    advance(200);
    ASSERT_TRUE(page->recent());
    EXPECT_TRUE(page->recent()->empty());

    // The lesson list in this fixture announces no changes, so the new lesson can appear only if
    // the tab asks for it again once it is shown.
    page->hide(); // another tab is on stage
    advance(50);
    lessons = std::vector<whiteboard::SessionSummary> {
        { .id = QStringLiteral("L1"), .title = QStringLiteral("Fractions"), .updatedAt = local(2026, 3, 20, 11, 0) }
    };
    addSet(QStringLiteral("c1"), uid, QStringLiteral("Title: Verbs\nQuestions [go?] Answers {went}"));
    page->show();
    advance(200);
    QStringList titles;
    for (const RecentEntry &entry : *page->recent())
        titles << entry.activity.title;
    // The set was made just after 12:00 and the lesson is of 11:00, so the set comes first
    // although it was added last.
    EXPECT_EQ(titles, (QStringList { "Verbs", "Fractions" }));

    // The lesson stays about an hour old during the switch, so a different text can come only from
    // the language. It is kept in the entry itself, which means that the entries must be made
    // again and not just painted again.
    const QString englishAgo = (*page->recent())[1].activity.ago;
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar")));
    advance(50);
    EXPECT_NE((*page->recent())[1].activity.ago, englishAgo);
    const QList<kit::IvraKineticText *> texts = page->findChildren<kit::IvraKineticText *>();
    EXPECT_TRUE(std::ranges::any_of(texts, [](const kit::IvraKineticText *text) {
        return text->text().startsWith(QString::fromUtf16(u"هلا"));
    })) << "the greeting is Arabic";
}

TEST_F(HomeTabTest, WidgetActionsRunOnceWhenFreshAndLeaveTheTutorToTheShell)
{
    signUp(QStringLiteral("lina@example.com"), { { QStringLiteral("numberOfProbelms"), 2 } });
    open();
    advance(200);

    pend(QStringLiteral("a=tutor"));
    advance(100);
    EXPECT_TRUE(IvraHomeWidgets::pendingAction().value()) << "the shell takes it";
    // Nothing in this test plays the shell, so the action is taken away by hand; otherwise it
    // would still be pending when the next link comes.
    IvraHomeWidgets::pendingAction().setValue(std::nullopt);

    // The tab takes this action as well, but has nothing to open for it, being on show already.
    pend(QStringLiteral("a=home"));
    advance(100);
    EXPECT_FALSE(IvraHomeWidgets::pendingAction().value());
    EXPECT_FALSE(shown<study::FlashcardsoptionsCopyWidget>());

    pend(QStringLiteral("a=newcards"));
    advance(400);
    EXPECT_FALSE(IvraHomeWidgets::pendingAction().value());
    EXPECT_TRUE(shown<study::FlashcardsoptionsCopyWidget>());
    closeTop();
}

TEST_F(HomeTabTest, ALinkThatLaunchedTheAppWaitsForTheUserDocument)
{
    // The account exists, its document comes late: after the first display stopped waiting.
    const QString uid = services.signUpWithoutDocument();
    ASSERT_FALSE(uid.isEmpty());
    settle();
    // The link is pending before the tab exists, so the tab has to look for it on opening and
    // can't rely on hearing of a change.
    pend(QStringLiteral("a=newcards"));
    open();
    // Six seconds without a document must leave the action pending: neither carried out without
    // the user's data nor thrown away.
    advance(6000);
    EXPECT_TRUE(IvraHomeWidgets::pendingAction().value());
    EXPECT_FALSE(shown<study::FlashcardsoptionsCopyWidget>());

    ASSERT_TRUE(
        run(firebase::Firestore::instance().doc(QStringLiteral("users/") + uid).set({ { QStringLiteral("uid"), uid } }))
            .ok());
    advance(400);
    EXPECT_FALSE(IvraHomeWidgets::pendingAction().value());
    EXPECT_TRUE(shown<study::FlashcardsoptionsCopyWidget>()) << "carried out when the document arrived";
}

TEST_F(HomeTabTest, AStaleLinkIsDroppedWithoutOpeningAnything)
{
    const QString uid = services.signUpWithoutDocument();
    ASSERT_FALSE(uid.isEmpty());
    settle();
    pend(QStringLiteral("a=solve"));
    open();
    // Steps of one second make this 181 rounds instead of the 3620 that 50 ms steps would take.
    // The link is too old after that time, while the one in the test above was still good after
    // six seconds.
    advance(181'000, 1'000);
    // A counter of 1 makes this a user who is not new, so the walkthrough stays out of the way
    // when the document arrives.
    ASSERT_TRUE(run(firebase::Firestore::instance()
                        .doc(QStringLiteral("users/") + uid)
                        .set({ { QStringLiteral("uid"), uid }, { QStringLiteral("numberOfProbelms"), 1 } }))
                    .ok());
    advance(400);
    EXPECT_FALSE(IvraHomeWidgets::pendingAction().value());
    EXPECT_EQ(router->navigator()->routes().size(), 1) << "nothing opened";
}

TEST_F(HomeTabTest, ACardsLinkOpensOnlyTheStudentsOwnExistingSet)
{
    const QString uid = signUp(QStringLiteral("lina@example.com"), { { QStringLiteral("numberOfProbelms"), 2 } });
    addSet(QStringLiteral("mine"), uid, QStringLiteral("Questions [a?] Answers {b}"));
    addSet(QStringLiteral("theirs"), QStringLiteral("someone-else"), QStringLiteral("Questions [x?] Answers {y}"));
    addSet(QStringLiteral("blank"), uid, QString());
    open();
    advance(200);

    // The first four links name a set that does not exist, one of another owner, one without any
    // card text, and no set at all. Each must end in the dialog, so a student who taps an outdated
    // widget still gets somewhere.
    const struct {
        const char *link;
        bool opensSet;
    } cases[] = {
        { "a=cards&id=gone", false },
        { "a=cards&id=theirs", false },
        { "a=cards&id=blank", false },
        { "a=cards", false },
        { "a=cards&id=mine", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        pend(QString::fromLatin1(c.link));
        advance(400);
        if (c.opensSet) {
            EXPECT_EQ(topRoute(), QStringLiteral("FlashcardBackend"));
            EXPECT_FALSE(shown<study::FlashcardsoptionsCopyWidget>());
        } else {
            EXPECT_TRUE(shown<study::FlashcardsoptionsCopyWidget>()) << "the new-flashcards dialog instead";
        }
        // Works for both outcomes, as the set's page and the dialog each lie one route above the
        // home tab.
        closeTop();
    }
}

TEST_F(HomeTabTest, TheGoalDialogKeepsItsRangeAndSavesOnlyOnSave)
{
    signUp(QStringLiteral("lina@example.com"), { { QStringLiteral("numberOfProbelms"), 2 } });
    open();
    advance(200);
    base::FFAppState &state = base::FFAppState::instance();
    // Stored goal first, then the one the dialog starts with: 1 is raised to 2, 150 is lowered to
    // 99, and 7 is kept. The limits apply to the choice in the dialog alone, so the stored number
    // stays as it was until a save.
    const std::pair<qint64, int> starts[] = { { 1, 2 }, { 150, 99 }, { 7, 7 } };
    for (const auto &[stored, shownGoal] : starts) {
        state.setProgressValue(stored);
        page->openGoalsDialog();
        advance(300);
        auto *dialog = shown<CustomDialogSoWidget>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->model().chosenGoal, shownGoal);
        // Changes the choice before the cancel, so that there is something which must not be
        // saved.
        dialog->picker()->increase();
        dialog->cancel();
        advance(300);
        EXPECT_EQ(state.ProgressValue(), stored) << "cancel saves nothing";
    }
    // The last case left 7 stored, so one step up and a save give 8, in the app state, in the
    // preferences and on the tile.
    page->openGoalsDialog();
    advance(300);
    shown<CustomDialogSoWidget>()->picker()->increase();
    shown<CustomDialogSoWidget>()->save();
    advance(300);
    EXPECT_EQ(state.ProgressValue(), 8);
    EXPECT_EQ(Preferences::instance().getInt(QStringLiteral("ff_ProgressValue")), 8);
    EXPECT_EQ(page->view()->data().goal, 8) << "the tile follows";
}

TEST_F(HomeTabTest, TheGoalAndProgressSheetsShowWhatIsStored)
{
    // Signed in, without a user document.
    ASSERT_FALSE(services.signUpWithoutDocument().isEmpty());
    settle();
    base::FFAppState::instance().setProgressValue(0);
    base::FFAppState::instance().setTodaysCompleted(3);
    open();
    advance(200);
    page->openGoals();
    advance(1000);
    ASSERT_TRUE(shown<AvgtimeWidget>());
    EXPECT_EQ(shown<AvgtimeWidget>()->ring()->centre(), QStringLiteral("3/0"));
    // With a goal of 0 the share would be a division by zero; the ring stays empty while its text
    // still shows both numbers.
    EXPECT_EQ(shown<AvgtimeWidget>()->ring()->progress(), 0.0);
    // Both values change inside one update while the sheet is open. There is no advance() before
    // the check, so the ring has to follow within the call itself.
    base::FFAppState::instance().update([] {
        base::FFAppState::instance().setProgressValue(4);
        base::FFAppState::instance().setTodaysCompleted(5);
    });
    EXPECT_EQ(shown<AvgtimeWidget>()->ring()->progress(), 1.0) << "done 5 of 4: full";
    closeTop();

    page->openProgress();
    advance(600);
    auto *progress = shown<ProgressWidget>();
    ASSERT_TRUE(progress);
    // At 400 px the frame takes its whole height for its width, down to the window's bottom edge.
    const auto *frame = progress->findChild<kit::IvraSheetFrame *>();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->height(), frame->heightForWidth(frame->width()));
    // The bottom of rect() is the last row inside the frame, hence the height less one: 859 in a
    // window 860 high.
    EXPECT_EQ(frame->mapTo(frame->window(), frame->rect().bottomLeft()).y(), frame->window()->height() - 1);
    // Without a user document both numbers fall back to 0, and the shared text is built with the
    // same zeros.
    EXPECT_EQ(progress->streakStat()->value(), 0);
    EXPECT_EQ(progress->solvedStat()->value(), 0);
    run(progress->share());
    ASSERT_EQ(fakeDevice->fakeShareSheet().shared().size(), 1u);
    EXPECT_EQ(fakeDevice->fakeShareSheet().shared()[0].text,
        QStringLiteral("🎯 I just hit 0 problems solved on IvraAI! - with a 0 day streak ✨"));
}

TEST_F(HomeTabTest, TheCreateMenuStaysUnderTheRecordingSheetButNotUnderTheScanner)
{
    signUp(QStringLiteral("lina@example.com"), { { QStringLiteral("numberOfProbelms"), 2 } });
    open();
    advance(200);
    page->openAiOptions();
    advance(100);
    auto *menu = shown<AioptionsWidget>();
    ASSERT_TRUE(menu);
    const ui::EntranceEffect *entrance = ui::EntranceEffect::of(menu);
    ASSERT_TRUE(entrance) << "the menu fades in and grows";
    // After 100 ms the entrance must be under way, so both values lie strictly between start and
    // end. The checks after another 300 ms see it finished at full size.
    EXPECT_GT(entrance->opacity(), 0);
    EXPECT_LT(entrance->opacity(), 1);
    EXPECT_GT(entrance->scaleFactor(), AioptionsWidget::kScaleFrom);
    EXPECT_LT(entrance->scaleFactor(), 1);
    advance(300);
    EXPECT_FALSE(entrance->isRunning());
    EXPECT_EQ(entrance->scaleFactor(), 1);
    menu->record();
    advance(400);
    EXPECT_EQ(router->navigator()->routes().size(), 3) << "home, menu, recording sheet";
    EXPECT_TRUE(shown<AioptionsWidget>());
    // Takes away the recording sheet only; the menu below it is used again for the next choice.
    closeTop();

    // Here the menu goes as the scanner opens, so closing the scanner leads straight home.
    shown<AioptionsWidget>()->solve();
    advance(600);
    EXPECT_FALSE(shown<AioptionsWidget>());
    EXPECT_EQ(router->navigator()->routes().size(), 2) << "home and the scanner";
    closeTop();

    page->openAiOptions();
    advance(300);
    shown<AioptionsWidget>()->whiteboard();
    advance(300);
    // The whiteboard is a tab and not a page: the menu closes, a tab request is left, and no route
    // is added.
    EXPECT_EQ(shell::navTabRequest().value(), QStringLiteral("whiteboard"));
    EXPECT_EQ(router->navigator()->routes().size(), 1);
}

// The recording sheet and the options dialogs open over the menu and lead on to a page (the
// lecture recorded, the set being made): coming back from that page leads home, not to the menu.
TEST_F(HomeTabTest, TheCreateMenuIsGoneWhenTheStudentComesBackFromWhereItLed)
{
    signUp(QStringLiteral("lina@example.com"), { { QStringLiteral("numberOfProbelms"), 2 } });
    open();
    advance(200);
    const struct {
        const char *name;
        std::function<void(AioptionsWidget *)> open;
    } cases[] = {
        { "lecture", [](AioptionsWidget *menu) { menu->record(); } },
        { "quiz", [](AioptionsWidget *menu) { menu->dialog(true); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        page->openAiOptions();
        advance(400);
        ASSERT_TRUE(shown<AioptionsWidget>());
        c.open(shown<AioptionsWidget>());
        advance(400);
        ASSERT_EQ(router->navigator()->routes().size(), 3) << "home, menu, and the sheet or dialog";
        // What the sheet or dialog does once the student is done there: it goes, a page opens.
        router->navigator()->pop();
        // Follows the pop with no advance() between them. In the test before, time passed after
        // the sheet closed and no page came, and there the menu stayed for another choice.
        router->navigator()->pushRoute(new QLabel(QString::fromLatin1(c.name)), {});
        advance(400);
        // The student comes back from the page; a menu left below it would be on top now.
        router->navigator()->pop();
        advance(400);
        EXPECT_FALSE(shown<AioptionsWidget>());
        EXPECT_EQ(router->navigator()->routes().size(), 1) << "home";
    }
}

TEST_F(HomeTabTest, ClosingTheTabWhileItWaitsForTheUserDocumentIsHarmless)
{
    ASSERT_FALSE(services.signUpWithoutDocument().isEmpty());
    settle();
    open();
    advance(500);
    // The tab goes while it is still waiting for the document. The six seconds after that let the
    // wait run out with its tab gone, where a use of the deleted tab could crash.
    delete router;
    router = nullptr;
    advance(6000);
    // page is a QPointer, so it turns null by itself when the tab is deleted with the router.
    EXPECT_FALSE(page);
}

// A feed that never answers (the service out of reach on a fresh start) ends the spinner with a
// line; once anything arrives, the card shows that.
TEST(HomeRecentCardTest, ALoadingThatGoesUnansweredSaysSo)
{
    // Both lines come from homeText, so the comparison does not depend on the language in use.
    const QString waiting = homeText(QStringLiteral("recent_wait"));
    const QString none = homeText(QStringLiteral("recent_none"));
    // No list means that nothing has arrived, an empty list that the answer held nothing. In the
    // last case unanswered is still true, but the list that arrived decides.
    const struct {
        const char *name;
        std::optional<std::vector<IvraActivity>> items;
        bool unanswered;
        bool saysWaiting;
        bool saysNone;
    } cases[] = {
        { "loading", std::nullopt, false, false, false },
        { "unanswered", std::nullopt, true, true, false },
        { "answered empty", std::vector<IvraActivity> {}, true, false, true },
    };
    // One card goes through all the cases, so each call to setItems must also remove the line of
    // the case before.
    HomeRecentCard card(nullptr, 1, nullptr, {});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        card.setItems(c.items, c.unanswered);
        // Labels given to deleteLater() can still be found as children until their deletion is
        // delivered, and no event loop runs here to do it. Without this the waiting line of the
        // second case could be found in the third.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bool sawWaiting = false;
        bool sawNone = false;
        for (const QLabel *label : card.findChildren<QLabel *>()) {
            sawWaiting = sawWaiting || label->text() == waiting;
            sawNone = sawNone || label->text() == none;
        }
        EXPECT_EQ(sawWaiting, c.saysWaiting);
        EXPECT_EQ(sawNone, c.saysNone);
    }
}

} // namespace
