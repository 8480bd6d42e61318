/*
 * Tests how the student's state becomes the payload that the home screen widgets read. A sync
 * gathers the user document, app state, language and cards, saves them as one value, then asks the
 * four widgets to reload; later changes trigger the same write by themselves. The fake device
 * records the calls and keeps the payload, so the tests check both the content and the number and
 * order of writes. Fake time and a store that can delay or fail its reads let changes, sign-outs
 * and errors fall in the middle of a sync.
 */
#include "../home_fixture.h"

#include <home/engine/widget_payload.h>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::home;
using namespace ivra::home::test;

namespace {

// The reloads expected after a successful save, in this order. The lists are compared whole, so a
// reordered or additional reload fails the tests.
const QStringList kReloads { "updateWidget(IvraStreakWidget)", "updateWidget(IvraStudyWidget)",
    "updateWidget(IvraCardWidget)", "updateWidget(IvraSnapWidget)" };

class HomeWidgetsTest : public HomeTest {
protected:
    // A set of n cards named by prefix, created at minute of the fake day.
    void addSet(const QString &uid, const QString &prefix, int n, int minute)
    {
        // Builds one text with the questions in square brackets, then the answers in braces. For
        // prefix Bio and n = 1 it holds "[Bio q0]" and "{Bio a0}", paired by their position.
        QString details = QStringLiteral("Questions ");
        QString answers = QStringLiteral(" Answers ");
        for (int i = 0; i < n; ++i) {
            details += QStringLiteral("[%1 q%2] ").arg(prefix).arg(i);
            answers += QStringLiteral("{%1 a%2} ").arg(prefix).arg(i);
        }
        const ValueMap set { { QStringLiteral("uid"), uid }, { QStringLiteral("fullCardDetails"), details + answers },
            { QStringLiteral("subject"), prefix },
            { QStringLiteral("timeCreated"), Timestamp::fromDateTime(local(2026, 3, 1, 9, minute)) } };
        // The prefix is also the document id, so a second set with the same prefix would replace
        // the first. A failed ASSERT here returns from this helper only, not from the test that
        // called it.
        ASSERT_TRUE(run(firebase::Firestore::instance().doc(QStringLiteral("flashcards/") + prefix).set(set)).ok());
    }

    QStringList cardQuestions()
    {
        // Reads the questions from the written payload, not from the store, so it shows what the
        // widgets would get, in their order.
        QStringList out;
        const Value cards = payload()[QStringLiteral("cards")];
        for (const Value &card : cards.toList())
            out << card[QStringLiteral("q")].toString();
        return out;
    }

    const QStringList &calls() { return fakeDevice->fakeHomeWidgets().calls(); }
};

TEST_F(HomeWidgetsTest, SignedInPayloadInTheAppLanguage)
{
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar")));
    fakeClock->setNow(local(2026, 3, 9, 8, 0));
    // The stored streak and last visit differ from the overrides passed to the sync below, so the
    // payload shows which source won.
    signUp(QStringLiteral("lina@example.com"),
        { { QStringLiteral("display_name"), QStringLiteral("  Konstantinopolous  Papadakis ") },
            { QStringLiteral("streak"), 3 },
            { QStringLiteral("lastVisit"), Timestamp::fromDateTime(local(2026, 3, 8, 10, 0)) } });
    base::FFAppState::instance().setTodaysCompleted(2);
    base::FFAppState::instance().setProgressValue(5);

    run(IvraHomeWidgets::sync(homeServices(), { .streak = 6, .lastVisit = local(2026, 3, 7, 23, 30) }));
    const Value sent = payload();
    // The keys are compared as an ordered list, so an added, missing or moved key fails here.
    EXPECT_EQ(sent.toMap().keys(),
        QStringList({ "v", "signedIn", "lang", "rtl", "name", "streak", "lastVisit", "done", "goal", "cards", "wd", "t",
            "updated" }));
    EXPECT_EQ(sent["lang"], Value("ar"));
    EXPECT_EQ(sent["rtl"], Value(true));
    // The name is trimmed, cut to its first word and then to 14 characters: "Konstantinopolous"
    // becomes "Konstantinopol".
    EXPECT_EQ(sent["name"], Value("Konstantinopol"));
    EXPECT_TRUE(sent["streak"].isInt());
    EXPECT_EQ(sent["streak"], Value(6));
    // The visit at 23:30 keeps its local calendar day.
    EXPECT_EQ(sent["lastVisit"], Value("2026-03-07"));
    EXPECT_EQ(sent["done"], Value(2));
    EXPECT_EQ(sent["goal"], Value(5));
    EXPECT_EQ(sent["cards"], Value(ValueList()));
    EXPECT_EQ(sent["wd"], Value(_weekdays(QStringLiteral("ar"))));
    EXPECT_EQ(sent["t"]["streak"], Value("سلسلة المذاكرة"));
    EXPECT_EQ(sent["t"].toMap().keys(), widgetTextKeys());
    // The fake clock counts microseconds; the payload carries milliseconds.
    EXPECT_EQ(sent["updated"], Value(fakeClock->nowMicros() / 1000));
    EXPECT_EQ(calls(), QStringList { "saveWidgetData(ivra)" } + kReloads);

    // Without overrides the user document speaks; a typed name wins over the stored one.
    base::FFAppState::instance().setUserName(QStringLiteral(" Sara Ali"));
    run(IvraHomeWidgets::sync(homeServices()));
    EXPECT_EQ(payload()["name"], Value("Sara"));
    EXPECT_EQ(payload()["streak"], Value(3));
    EXPECT_EQ(payload()["lastVisit"], Value("2026-03-08"));
}

// A language chosen in the settings reaches the widgets at once: their texts and the weekday
// letters under the dots are the new language's.
TEST_F(HomeWidgetsTest, ANewAppLanguageIsWrittenAtOnce)
{
    signUp(QStringLiteral("lina@example.com"), { { QStringLiteral("streak"), 3 } });
    run(IvraHomeWidgets::sync(homeServices()));
    // The English letters, starting on Monday, are checked first so that the later comparison
    // proves a change.
    EXPECT_EQ(payload()["wd"], Value(ValueList { "M", "T", "W", "T", "F", "S", "S" }));
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar")));
    // No sync is called after the language change; letting the pending work run is enough for the
    // new payload to appear.
    settle();
    EXPECT_EQ(payload()["lang"], Value("ar"));
    EXPECT_EQ(payload()["wd"], Value(ValueList { "ن", "ث", "ر", "خ", "ج", "س", "ح" }));
    EXPECT_EQ(payload()["t"]["streak"], Value("سلسلة المذاكرة"));
}

// What the widgets show of the student follows every change: a name edited in the settings, the
// daily goal, a streak the user document brings. A change of anything else writes nothing.
TEST_F(HomeWidgetsTest, AChangeOfWhatTheWidgetsShowIsWrittenAtOnce)
{
    const QString uid = signUp(
        QStringLiteral("lina@example.com"), { { QStringLiteral("display_name"), QStringLiteral("Lina Haddad") } });
    base::FFAppState &state = base::FFAppState::instance();
    // Goes through update() and not the bare setter, so that listeners are told. The silence that
    // follows shows that a change is followed only after a first sync.
    state.update([&state] { state.setUserName(QStringLiteral("Lina")); });
    settle();
    EXPECT_TRUE(calls().isEmpty()) << "nothing follows before the widgets were first written";
    run(IvraHomeWidgets::sync(homeServices()));
    ASSERT_EQ(payload()["name"], Value("Lina"));

    fakeDevice->fakeHomeWidgets().clearCalls();
    // Changes app state that is not part of the payload, so the listeners run but find nothing to
    // write.
    state.update([&state] { state.setExpandMenu(false); });
    settle();
    EXPECT_TRUE(calls().isEmpty()) << "the widgets show no menu";

    state.update([&state] { state.setUserName(QStringLiteral("Sara Ali")); });
    settle();
    EXPECT_EQ(payload()["name"], Value("Sara"));
    EXPECT_EQ(calls(), QStringList { "saveWidgetData(ivra)" } + kReloads);
    state.update([&state] { state.setProgressValue(7); });
    settle();
    EXPECT_EQ(payload()["goal"], Value(7));
    // Here the change comes from the store: the new streak has to travel through the watched user
    // document before it reaches the payload.
    ASSERT_TRUE(run(
        firebase::Firestore::instance().doc(QStringLiteral("users/") + uid).update({ { QStringLiteral("streak"), 5 } }))
                    .ok());
    settle();
    EXPECT_EQ(payload()["streak"], Value(5));
}

// Changes made while a sync is still reading the cards do not each start a writer of their own:
// they share one write after it, which shows all of them.
TEST_F(HomeWidgetsTest, ChangesDuringASyncShareOneWriteAfterIt)
{
    signUp(QStringLiteral("lina@example.com"), { { QStringLiteral("display_name"), QStringLiteral("Lina Haddad") } });
    run(IvraHomeWidgets::sync(homeServices()));
    fakeDevice->fakeHomeWidgets().clearCalls();

    // A held read finishes only when the fake clock has moved on by 100 ms, which keeps the sync
    // in flight for as long as the test needs.
    store.holdMs = 100; // the card read is slow
    bool done = false;
    // Started without waiting, unlike run(), since the changes below must arrive before it ends.
    // The flag tells when it has.
    collect(IvraHomeWidgets::sync(homeServices(), { .refreshCards = true }), &done);
    base::FFAppState &state = base::FFAppState::instance();
    state.update([&state] { state.setUserName(QStringLiteral("Sara Ali")); });
    // Settling after each change delivers the three one by one; made together, they could be
    // merged before reaching the widget code and would prove less.
    settle();
    state.update([&state] { state.setProgressValue(7); });
    settle();
    state.update([&state] { state.setTodaysCompleted(3); });
    settle();
    EXPECT_TRUE(calls().isEmpty()) << "nothing is written beside the sync in flight";
    fakeClock->advance(100);
    settle();

    ASSERT_TRUE(done);
    // One save belongs to the sync itself and one to the three changes together. A writer for each
    // change would give four.
    EXPECT_EQ(calls().count(QStringLiteral("saveWidgetData(ivra)")), 2);
    EXPECT_EQ(payload()["name"], Value("Sara"));
    EXPECT_EQ(payload()["goal"], Value(7));
    EXPECT_EQ(payload()["done"], Value(3));
}

// Signed out (the account logged out or deleted) the widgets show nothing of the student, and
// still speak the app's language, also one chosen after the sign-out.
TEST_F(HomeWidgetsTest, SignedOutPayloadKeepsNothingButTheAppLanguage)
{
    // With nobody signed in, a sync does not write even the signed-out payload; that is left to
    // clear().
    run(IvraHomeWidgets::sync(homeServices()));
    EXPECT_TRUE(calls().isEmpty());

    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar")));
    signUp(QStringLiteral("lina@example.com"));
    run(IvraHomeWidgets::sync(homeServices()));
    signOut();
    // Forgets the calls of the sync and the sign-out, so the list checked below holds only what
    // clear() did.
    fakeDevice->fakeHomeWidgets().clearCalls();
    run(IvraHomeWidgets::clear(&fakeDevice->homeWidgets()));
    const Value sent = payload();
    EXPECT_EQ(sent.toMap().keys(), QStringList({ "v", "signedIn", "lang", "rtl", "wd", "t" }));
    EXPECT_EQ(sent["signedIn"], Value(false));
    EXPECT_EQ(sent["lang"], Value("ar"));
    EXPECT_EQ(sent["rtl"], Value(true));
    EXPECT_EQ(sent["wd"], Value(_weekdays(QStringLiteral("ar"))));
    // Entry 1 of a text's translations is the Arabic one, matching the language loaded above.
    EXPECT_EQ(sent["t"]["signIn"], Value(widgetTextEntries(QStringLiteral("signIn")).value(1)));
    EXPECT_EQ(calls(), QStringList { "saveWidgetData(ivra)" } + kReloads);
    EXPECT_EQ(IvraHomeWidgets::previewCard(), std::nullopt);

    fakeDevice->fakeHomeWidgets().clearCalls();
    // The widgets keep following the language after clear(), with no user and no further call from
    // the test.
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
    settle();
    EXPECT_EQ(payload()["lang"], Value("en"));
    EXPECT_EQ(payload()["signedIn"], Value(false));
    EXPECT_EQ(payload()["t"]["signIn"], Value("Sign in to IvraAI"));
    EXPECT_EQ(calls(), QStringList { "saveWidgetData(ivra)" } + kReloads);
}

TEST_F(HomeWidgetsTest, CardsAreReadAtMostEverySixHoursUnlessForced)
{
    const QString uid = signUp(QStringLiteral("lina@example.com"));
    addSet(uid, QStringLiteral("Old"), 2, 0);
    addSet(uid, QStringLiteral("New"), 10, 30);
    addSet(QStringLiteral("someone-else"), QStringLiteral("Theirs"), 4, 45);

    run(IvraHomeWidgets::sync(homeServices()));
    // The newer set comes first and gives four of its ten cards, spread evenly: i * 10 / 4 for i =
    // 0 to 3 is 0, 2, 5, 7. The older set gives both of its cards, and the other user's set gives
    // none although it is the newest.
    EXPECT_EQ(cardQuestions(), QStringList({ "New q0", "New q2", "New q5", "New q7", "Old q0", "Old q1" }));
    EXPECT_EQ(IvraHomeWidgets::previewCard(), (WidgetCard { "New q0", "New a0", "New", "New" }));

    addSet(uid, QStringLiteral("Newest"), 1, 50);
    // One millisecond short of the limit the cards still come from memory: the query count stays
    // at 1 and the new set is not seen. At exactly the limit, one millisecond later, they are read
    // again.
    fakeClock->advance(kCardsMaxAgeMs - 1);
    run(IvraHomeWidgets::sync(homeServices()));
    EXPECT_EQ(store.setQueries, 1);
    EXPECT_EQ(cardQuestions().first(), QStringLiteral("New q0"));

    fakeClock->advance(1);
    run(IvraHomeWidgets::sync(homeServices()));
    EXPECT_EQ(store.setQueries, 2);
    EXPECT_EQ(cardQuestions().first(), QStringLiteral("Newest q0"));

    // No time has passed since the last read, so the third query can only come from the
    // refreshCards flag.
    run(IvraHomeWidgets::sync(homeServices(), { .refreshCards = true }));
    EXPECT_EQ(store.setQueries, 3);
}

TEST_F(HomeWidgetsTest, FailuresAreLoggedAndKeepWhatWasThere)
{
    const QString uid = signUp(QStringLiteral("lina@example.com"));
    addSet(uid, QStringLiteral("Bio"), 1, 0);
    run(IvraHomeWidgets::sync(homeServices()));

    // Cards that cannot be read: the previous ones stay, the rest is written.
    store.failSetQueries = true;
    // Changes something other than the cards, so the test can tell a payload written with the old
    // cards from one not written at all.
    base::FFAppState::instance().setTodaysCompleted(1);
    run(IvraHomeWidgets::sync(homeServices(), { .refreshCards = true }));
    EXPECT_TRUE(logLines.contains(QStringLiteral("home widgets cards: [unavailable] offline")));
    EXPECT_EQ(cardQuestions(), QStringList { "Bio q0" });
    EXPECT_EQ(payload()["done"], Value(1));

    // A failed save keeps the old payload and asks for no reload.
    const Value before = payload();
    // The fake records a call even when it is set to fail, which is why the save appears in the
    // list below while no reload does.
    fakeDevice->fakeHomeWidgets().setFailure(
        QStringLiteral("saveWidgetData"), Error { "unavailable", "disk full", {} });
    fakeDevice->fakeHomeWidgets().clearCalls();
    base::FFAppState::instance().setTodaysCompleted(2);
    run(IvraHomeWidgets::sync(homeServices()));
    EXPECT_TRUE(logLines.contains(QStringLiteral("home widgets: [unavailable] disk full")));
    EXPECT_EQ(calls(), QStringList { "saveWidgetData(ivra)" });
    EXPECT_EQ(payload(), before);

    // A failed reload stops the rest.
    fakeDevice->fakeHomeWidgets().setFailure(QStringLiteral("saveWidgetData"), std::nullopt);
    // With saving working again, the first widget's reload fails and the other three are not asked
    // for.
    fakeDevice->fakeHomeWidgets().setFailure(QStringLiteral("updateWidget"), Error { "internal", "gone", {} });
    fakeDevice->fakeHomeWidgets().clearCalls();
    run(IvraHomeWidgets::clear(&fakeDevice->homeWidgets()));
    EXPECT_EQ(calls(), QStringList({ "saveWidgetData(ivra)", "updateWidget(IvraStreakWidget)" }));
    EXPECT_TRUE(logLines.contains(QStringLiteral("home widgets: [internal] gone")));

    fakeDevice->fakeHomeWidgets().setFailure(QStringLiteral("setAppGroupId"), Error { "internal", "no group", {} });
    // A failure to set the group is logged as well and does not reach the caller as an error.
    run(IvraHomeWidgets::init(homeServices()));
    EXPECT_TRUE(logLines.contains(QStringLiteral("home widgets: [internal] no group")));
}

// The sync starts for one user and gets its cards after that user has gone. The second row matters
// because somebody is signed in by then: checking only for a signed-in user would let the first
// user's cards through.
TEST_F(HomeWidgetsTest, ASyncOverlappingASignOutWritesNothingForTheOldUser)
{
    const struct {
        const char *name;
        bool anotherUserSignsIn;
    } cases[] = { { "signed out and cleared", false }, { "another user signed in", true } };
    for (const auto &c : cases) {
        const QString uid = signUp(QStringLiteral("lina-%1@example.com").arg(c.anotherUserSignsIn));
        // The flag becomes 0 or 1 in the set's name and in the addresses, so the second row does
        // not meet the first row's documents.
        addSet(uid, QStringLiteral("Private%1").arg(c.anotherUserSignsIn), 2, 0);
        store.holdMs = 100; // the card read is slow

        bool done = false;
        collect(IvraHomeWidgets::sync(homeServices(), { .refreshCards = true }), &done);
        signOut();
        // Runs while the card read is still held, so the signed-out payload is already in place
        // when the late cards arrive and must survive them.
        run(IvraHomeWidgets::clear(&fakeDevice->homeWidgets()));
        if (c.anotherUserSignsIn)
            signUp(QStringLiteral("omar-%1@example.com").arg(c.anotherUserSignsIn));
        // Cleared last, just before the read is released, so that any call found afterwards comes
        // from the overlapped sync.
        fakeDevice->fakeHomeWidgets().clearCalls();
        fakeClock->advance(100);
        settle();

        ASSERT_TRUE(done) << c.name;
        EXPECT_TRUE(calls().isEmpty()) << c.name;
        EXPECT_EQ(payload(), Value(signedOutWidgetPayload())) << c.name;
        EXPECT_EQ(IvraHomeWidgets::previewCard(), std::nullopt) << c.name;
        // The delay must go before the next row, whose sign-up and set would otherwise meet a slow
        // store. The second row also leaves its new user signed in, so that user is signed out
        // here.
        store.holdMs = 0;
        if (backend::Session::instance().loggedIn())
            signOut();
    }
}

} // namespace
