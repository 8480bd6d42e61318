/*
 * Runs the onboarding questions from step to step without a page, on virtual time. A recording
 * host stands in for the page and lists what the flow asks of it, while preferences and
 * application state live in a temporary directory. A test usually arrives at a step, gives an
 * answer, lets the lock or delay run out, and then checks the step, the stored values, the texts
 * or the host's list. The flow is built on first use and can be reset, which gives a new run over
 * the same preferences, state and host.
 */
#include "support/isolates.h"
#include "support/qt_printers.h"

#include <onboarding/flow/onboarding_flow.h>
#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/flow/step_texts.h>

#include <base/app_state.h>

#include <core/clock.h>
#include <core/preferences.h>
#include <i18n/localizations.h>
#include <ui/device/fake_permissions.h>
#include <ui/device/haptics.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::onboarding;

namespace {

using ivra::test::plain;

// Records what the flow asks of its page; the permission request answers after 300 ms.
class RecordingHost final : public OnboardingHost {
public:
    // The calls leave short words in one list, so a test can check their order as well as their
    // presence.
    void dropFocus() override { events.append(QStringLiteral("focus")); }
    void say(Step step) override { events.append(QStringLiteral("say ") + stepName(step)); }
    void stopVoice() override { events.append(QStringLiteral("stop")); }
    QCoro::Task<> requestNotifications() override
    {
        events.append(QStringLiteral("ask"));
        // Waits on the virtual clock, so the request stays open until a test advances 300 ms; that
        // gap is where the flow must count as busy.
        co_await delay(300);
        events.append(QStringLiteral("answered"));
    }
    bool loggedIn() const override { return signedIn; }
    void saveProfile() override { events.append(QStringLiteral("save")); }
    void goHome() override { events.append(QStringLiteral("dashboard")); }
    void pushLogin() override { events.append(QStringLiteral("login")); }
    QCoro::Task<QString> pushSignIn() override
    {
        events.append(QStringLiteral("login2"));
        co_await delay(100);
        // The result is read after the wait, when the sign-in page would close.
        co_return signInResult;
    }

    QStringList events;
    bool signedIn = false;
    QString signInResult;
};

class OnboardingFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Loading the saved state is asynchronous; the event loop runs here until it is done, so
        // tests start from a loaded state.
        QCoro::waitFor(state.initializePersistedState(&m_prefs));
    }

    OnboardingFlow &flow()
    {
        // Built late so that a test can first fill preferences and state, which the flow looks at
        // when it is created. After m_flow.reset() the next call starts a new run.
        if (!m_flow)
            m_flow = std::make_unique<OnboardingFlow>(
                host, OnboardingServices { m_prefs, state, haptics, permissions, *clock });
        return *m_flow;
    }
    void advance(qint64 ms)
    {
        clock->advance(ms);
        // Work that the timers left in the event queue has to run before the test looks at the
        // result.
        QCoreApplication::processEvents();
    }
    // Jumps to a step and lets its lock run out.
    void arrive(Step step)
    {
        flow().goTo(step);
        // Until the lock has run out the main button does nothing, so a press made right after
        // goTo would be lost.
        advance(OnboardingFlow::kLockMs);
    }
    // Presses the main button and lets the new step settle.
    void press()
    {
        (void)flow().next();
        advance(OnboardingFlow::kLockMs);
    }
    Preferences &prefs() { return m_prefs; }

    // Declared first because the preferences path below is taken from it.
    QTemporaryDir m_dir;
    Preferences m_prefs { m_dir.filePath(QStringLiteral("preferences.json")) };
    base::FFAppState state;
    ui::Haptics haptics;
    ui::FakePermissions permissions; // the flow asks for none
    ScopedFakeClock clock;
    RecordingHost host;
    // Declared last so that the flow is destroyed before the host, clock and services it refers
    // to.
    std::unique_ptr<OnboardingFlow> m_flow;
};

TEST_F(OnboardingFlowTest, TheUniversityStepIsShownOnlyToUniversityLevelsBothWays)
{
    struct Case {
        int level;
        QList<Step> forward;
    };
    // Levels 1 and 2 are the ones that pass through the university step; 0 and 3 go straight from
    // level to major.
    const Case cases[] = {
        { 0, { Step::level, Step::major } },
        { 1, { Step::level, Step::uni, Step::major } },
        { 2, { Step::level, Step::uni, Step::major } },
        { 3, { Step::level, Step::major } },
    };
    for (const Case &c : cases) {
        m_flow.reset();
        arrive(Step::level);
        flow().pickLevel(c.level);
        // Without an answer the main button would not leave the university step, and the loop
        // below would not end.
        flow().pickUni({ QStringLiteral("Other") }); // answered on an earlier visit
        flow().goTo(Step::level);
        advance(OnboardingFlow::kLockMs);
        QList<Step> seen { flow().step() };
        while (flow().step() != Step::major) {
            press();
            seen.append(flow().step());
        }
        EXPECT_EQ(seen, c.forward) << c.level;
        QList<Step> back { flow().step() };
        while (flow().step() != Step::level) {
            // No time passes between these calls, so going back has to work without waiting for a
            // lock.
            flow().back();
            back.append(flow().step());
        }
        // The way back is recorded from major to level, so it is turned round to compare with the
        // way forward.
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, c.forward) << c.level;
    }
}

TEST_F(OnboardingFlowTest, TheMainButtonWaitsForEachStepsAnswer)
{
    struct Case {
        Step step;
        // Gives the step its answer by the same call the page would make.
        std::function<void(OnboardingFlow &)> answer;
    };
    const Case cases[] = {
        { Step::name, [](OnboardingFlow &f) { f.setName(QStringLiteral(" Mona ")); } },
        { Step::hookQ, [](OnboardingFlow &f) { f.pickHook(2); } },
        { Step::country, [](OnboardingFlow &f) { f.pickCountry(QStringLiteral("SA")); } },
        { Step::level, [](OnboardingFlow &f) { f.pickLevel(0); } },
        { Step::uni, [](OnboardingFlow &f) { f.pickUni({ QStringLiteral("Other") }); } },
        { Step::major, [](OnboardingFlow &f) { f.pickMajor(3); } },
        { Step::familiar, [](OnboardingFlow &f) { f.deckDone(); } },
        { Step::plan, [](OnboardingFlow &f) { f.planDone(); } },
    };
    for (const Case &c : cases) {
        m_flow.reset();
        arrive(c.step);
        EXPECT_FALSE(flow().canContinue()) << stepName(c.step).toStdString();
        (void)flow().next();
        // Pressing the button without an answer leaves the flow where it is.
        EXPECT_EQ(flow().step(), c.step);
        c.answer(flow());
        // Checked before time moves on, so a step that advances by itself after a pick is still
        // the one shown.
        EXPECT_TRUE(flow().canContinue()) << stepName(c.step).toStdString();
    }
    m_flow.reset();
    arrive(Step::name);
    // A name of spaces alone counts as no answer, while " Mona " above is accepted.
    flow().setName(QStringLiteral("   "));
    EXPECT_FALSE(flow().canContinue());
    // These steps ask nothing, so the button is ready once they are shown. The tutor step is left
    // out because it has a countdown.
    for (Step always :
        { Step::welcome, Step::hookA, Step::snap, Step::record, Step::study, Step::reviews, Step::notify }) {
        arrive(always);
        EXPECT_TRUE(flow().canContinue()) << stepName(always).toStdString();
    }
}

TEST_F(OnboardingFlowTest, AnAnswerMovesOnByItselfAndLaterWhenPickedDuringTheLock)
{
    arrive(Step::hookQ);
    flow().pickHook(1);
    // One millisecond short of the delay, then the last one, which pins the move to the exact
    // moment.
    advance(OnboardingFlow::kPickDelayMs - 1);
    EXPECT_EQ(flow().step(), Step::hookQ);
    advance(1);
    EXPECT_EQ(flow().step(), Step::hookA);

    // Picked 100 ms after arriving: the step is still locked at 600 ms, so 400 ms more.
    flow().goTo(Step::level);
    advance(100);
    flow().pickLevel(3);
    // Counted from the pick: the first try finds the step still locked, and the retry moves on.
    // One millisecond before it nothing has changed.
    advance(OnboardingFlow::kPickDelayMs + OnboardingFlow::kPickRetryMs - 1);
    EXPECT_EQ(flow().step(), Step::level);
    advance(1);
    // Level 3 has no university step, so the automatic move skips it just as the button does.
    EXPECT_EQ(flow().step(), Step::major);

    // The student went back before the pick's delay ran out: nothing moves.
    advance(OnboardingFlow::kLockMs);
    flow().pickMajor(2);
    flow().back();
    // Long enough for the delay and a retry. A pending pick must notice that its step is no longer
    // shown, or it would push the student forward again from the level step.
    advance(2000);
    EXPECT_EQ(flow().step(), Step::level);
}

TEST_F(OnboardingFlowTest, TheTutorStepCountsDownFiveSecondsOnEveryVisit)
{
    flow().goTo(Step::tutor);
    QList<int> counts { flow().wait() };
    // Five seconds outlast the lock as well, so the count alone keeps the button off: 5 on
    // arrival, 0 after the fifth second.
    for (int s = 0; s < 5; ++s) {
        EXPECT_FALSE(flow().canContinue());
        advance(1000);
        counts.append(flow().wait());
    }
    EXPECT_EQ(counts, (QList<int> { 5, 4, 3, 2, 1, 0 }));
    EXPECT_TRUE(flow().canContinue());
    press();
    EXPECT_EQ(flow().step(), Step::snap);
    flow().back();
    // A finished countdown is not remembered; coming back starts again at 5 and blocks the button.
    EXPECT_EQ(flow().wait(), 5);
    EXPECT_FALSE(flow().canContinue());
}

TEST_F(OnboardingFlowTest, NextIsBlockedWhileAStepIsLocked)
{
    arrive(Step::hookA);
    (void)flow().next();
    // The first press counts, since arrive has let the lock of the earlier step run out. The step
    // it opens starts a lock of its own.
    EXPECT_EQ(flow().step(), Step::country);
    (void)flow().next(); // within 850 ms, and the country is answered only now
    flow().pickCountry(QStringLiteral("EG"));
    (void)flow().next();
    // The answer is there by now, so the lock alone holds the step.
    EXPECT_EQ(flow().step(), Step::country);
    advance(OnboardingFlow::kLockMs);
    (void)flow().next();
    EXPECT_EQ(flow().step(), Step::level);
}

TEST_F(OnboardingFlowTest, ThePlanHasFourItemsWhateverWasAnswered)
{
    struct Case {
        const char *name;
        // No value means the question was not answered, which differs from the answer "Other".
        std::optional<QString> uni;
        // A set, so the problems are swiped in ascending order whatever order the case lists them
        // in.
        std::set<int> pains;
        std::optional<int> major;
        QString otherMajor;
        QStringList items;
    };
    // The plan keeps four lines by swapping one: a named university adds its own line and pushes
    // out the daily goal. "Other" or no answer gives no such line, so the goal stays. Of the
    // problems 0, 2 and 4, only the first two are named. A major of 15 shows the typed text, or
    // "Other" when that is blank.
    const Case cases[] = {
        { "nothing answered", std::nullopt, {}, std::nullopt, {},
            { "Tuned for your studies", "Focus: all your subjects", "AI tutor and Snap & Solve ready",
                "Daily study goal set" } },
        { "a named university", QStringLiteral("Cairo University"), { 1 }, 5, {},
            { "Tuned for Computer science", "Set up for Cairo University", "Focus: Hard concepts",
                "AI tutor and Snap & Solve ready" } },
        { "\"Other\" university, three problems", QStringLiteral("Other"), { 4, 0, 2 }, 15, QStringLiteral("Pharmacy"),
            { "Tuned for Pharmacy", "Focus: Long lectures · Homework problems", "AI tutor and Snap & Solve ready",
                "Daily study goal set" } },
        { "\"Other\" field left empty", std::nullopt, {}, 15, {},
            { "Tuned for Other", "Focus: all your subjects", "AI tutor and Snap & Solve ready",
                "Daily study goal set" } },
    };
    for (const Case &c : cases) {
        m_flow.reset();
        arrive(Step::familiar);
        for (int p : c.pains)
            flow().swipe(p, true);
        if (c.uni)
            flow().pickUni({ *c.uni });
        // The major for "Other" has its own call because it carries typed text.
        if (c.major)
            *c.major == kMajorOther ? flow().pickOtherMajor(c.otherMajor) : flow().pickMajor(*c.major);
        EXPECT_EQ(plain(flow().planItems()), c.items) << c.name;
        // The second progress line has to name the same focus as the finished plan. value(1) gives
        // an empty string for a list that is too short, so the check fails without crashing.
        EXPECT_EQ(plain(flow().planLines().value(1)), QStringLiteral("Matching tools to %1…").arg(flow().focusText()))
            << c.name;
    }
}

// In Arabic the plan joins "لـ" to the field as the language writes it, and names the university
// by its listed Arabic name, whichever language it was picked in.
TEST_F(OnboardingFlowTest, ArabicPlanJoinsThePrepositionAndNamesTheUniversityInArabic)
{
    // The English name comes first and the Arabic one second; the second may be absent, as for
    // Qatar University below.
    const University listed { QStringLiteral("King Saud University"), QStringLiteral("جامعة الملك سعود") };
    const University articled { QStringLiteral("University of Jordan"), QStringLiteral("الجامعة الأردنية") };
    // The preposition joins the word it precedes. With an article the alef drops out, so العلوم
    // becomes للعلوم; where a lam follows the article, اللغات becomes للغات and not a triple lam.
    // Without an article it is simply prefixed, as in لعلوم. Latin text cannot join, so the
    // stretched form and a space are used.
    const struct {
        const char *name;
        std::optional<int> major;
        QString otherMajor;
        University uni;
        QString tuned;
        QString setUp;
    } cases[] = {
        { "a field with its article", 3, {}, listed, QStringLiteral("مهيّأة للعلوم"),
            QStringLiteral("مُعدّة لجامعة الملك سعود") },
        { "an article before a lam", 11, {}, articled, QStringLiteral("مهيّأة للغات"),
            QStringLiteral("مُعدّة للجامعة الأردنية") },
        { "no article", 5, {}, listed, QStringLiteral("مهيّأة لعلوم الحاسب"), QStringLiteral("مُعدّة لجامعة الملك سعود") },
        { "no field chosen", std::nullopt, {}, listed, QStringLiteral("مهيّأة لدراستك"),
            QStringLiteral("مُعدّة لجامعة الملك سعود") },
        { "a field typed in Latin letters, a university without an Arabic name", kMajorOther,
            QStringLiteral("Pharmacy"), { QStringLiteral("Qatar University") }, QStringLiteral("مهيّأة لـ Pharmacy"),
            QStringLiteral("مُعدّة لـ Qatar University") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the language at Arabic, and the pick has to be made in English.
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
        m_flow.reset();
        arrive(Step::uni);
        flow().pickUni(c.uni); // picked in English, then the language changes
        if (c.major)
            *c.major == kMajorOther ? flow().pickOtherMajor(c.otherMajor) : flow().pickMajor(*c.major);
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar")));
        const QStringList items = plain(flow().planItems());
        EXPECT_EQ(items.value(0), c.tuned);
        EXPECT_EQ(items.value(1), c.setUp);
        // Falls back to the Latin name when the university has no Arabic one.
        EXPECT_EQ(flow().uni(), c.uni.second.value_or(c.uni.name));
    }
    // The chosen language outlives this test, and other tests compare English texts.
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
}

TEST_F(OnboardingFlowTest, SwipesCountOnlyRightAndTheDeckStartsAfreshOnEveryVisit)
{
    arrive(Step::familiar);
    // Goes through the whole deck, swiping cards 2 and 4 to the right and the others to the left.
    for (int i = 0; i < kProblemCount; ++i)
        flow().swipe(i, i == 2 || i == 4);
    // A later left swipe takes back an earlier right one, so just problem 2 remains.
    flow().swipe(4, false);
    EXPECT_EQ(flow().pains(), (std::set<int> { 2 }));
    // Neither 3 nor 4 is among the chosen problems, so there is nothing to say for them.
    EXPECT_EQ(flow().fixesText({ 3, 4 }), QString());
    EXPECT_EQ(plain(flow().fixesText({ 2 })), QStringLiteral("Helps with: Homework problems"));
    flow().deckDone();
    // Finishing the deck moves on by itself after its own delay, checked to the millisecond.
    advance(OnboardingFlow::kDeckDoneDelayMs - 1);
    EXPECT_EQ(flow().step(), Step::familiar);
    advance(1);
    EXPECT_EQ(flow().step(), Step::tutor);
    flow().back();
    // Returning to the step clears both the chosen problems and the finished mark, so the deck has
    // to be gone through again.
    EXPECT_TRUE(flow().pains().empty());
    EXPECT_FALSE(flow().famDone());
}

TEST_F(OnboardingFlowTest, AnswersAreStoredWhenTheirStepIsLeft)
{
    arrive(Step::name);
    flow().setName(QStringLiteral("  Omar "));
    press();
    // Stored without the surrounding spaces, in the state and in the preferences behind it.
    EXPECT_EQ(state.userName(), QStringLiteral("Omar"));
    EXPECT_EQ(prefs().getString(QStringLiteral("ff_userName")), QStringLiteral("Omar"));
    // Leaving the name step makes the page give up keyboard focus.
    EXPECT_TRUE(host.events.contains(QStringLiteral("focus")));

    arrive(Step::country);
    flow().pickCountry(QStringLiteral("SA"));
    // Read straight after the pick, so the country is stored before its step is left; the same
    // holds for the university below.
    EXPECT_EQ(prefs().getString(QStringLiteral("ivra_country")), QStringLiteral("SA"));
    arrive(Step::level);
    flow().pickLevel(1);
    // The lock is already over, so the delay alone carries the flow to the next step, and the
    // level has been stored by then.
    advance(OnboardingFlow::kPickDelayMs);
    EXPECT_EQ(prefs().getString(QStringLiteral("ivra_level")), QStringLiteral("1"));
    advance(OnboardingFlow::kLockMs);
    flow().pickUni({ QStringLiteral("King Saud University") });
    EXPECT_EQ(prefs().getString(QStringLiteral("ivra_uni")), QStringLiteral("King Saud University"));

    // A new country drops the university, in the page and in the preferences; the same one keeps it.
    flow().pickCountry(QStringLiteral("SA"));
    // The university list depends on the country, so the answer survives just as long as the
    // country stays the same.
    EXPECT_EQ(flow().uni(), QStringLiteral("King Saud University"));
    flow().pickCountry(QStringLiteral("AE"));
    EXPECT_FALSE(flow().uni().has_value());
    EXPECT_FALSE(prefs().contains(QStringLiteral("ivra_uni")));

    struct MajorCase {
        int major;
        QString typed;
        QString stored;
    };
    // The stored text is not one fixed form: major 5 is stored in lower case, major 7 with its
    // capitals, and a typed field as written. An empty typed field is stored as "Other".
    const MajorCase majors[] = {
        { 5, {}, QStringLiteral("computer science") },
        { 7, {}, QStringLiteral("Economics & Finance") },
        { 15, QStringLiteral("Media studies"), QStringLiteral("Media studies") },
        { 15, {}, QStringLiteral("Other") },
    };
    for (const MajorCase &m : majors) {
        arrive(Step::major);
        m.major == kMajorOther ? flow().pickOtherMajor(m.typed) : flow().pickMajor(m.major);
        // Pressing leaves the step, and that is when the major reaches the state.
        press();
        EXPECT_EQ(state.studentsMajor(), m.stored);
    }
}

TEST_F(OnboardingFlowTest, ANewRunForgetsTheLastRunsAnswersAndLeavingALevelWithoutAUniversityDropsIt)
{
    // Left over from an earlier run, and put in place before the flow exists.
    prefs().setString(QStringLiteral("ivra_country"), QStringLiteral("EG"));
    prefs().setString(QStringLiteral("ivra_uni"), QStringLiteral("Cairo University"));
    prefs().setString(QStringLiteral("ivra_level"), QStringLiteral("1"));
    state.setUserName(QStringLiteral(" Lina "));
    // This call builds the flow, and building it is what clears the three old answers.
    flow();
    EXPECT_FALSE(prefs().contains(QStringLiteral("ivra_country")));
    EXPECT_FALSE(prefs().contains(QStringLiteral("ivra_uni")));
    EXPECT_FALSE(prefs().contains(QStringLiteral("ivra_level")));
    // The name is the exception: it is taken over from the state, trimmed.
    EXPECT_EQ(flow().name(), QStringLiteral("Lina"));

    arrive(Step::uni);
    flow().pickUni({ QStringLiteral("Cairo University") });
    arrive(Step::level);
    // Level 0 has no university step, so the earlier answer no longer applies and is dropped from
    // the flow and the preferences when the level step is left.
    flow().pickLevel(0);
    advance(OnboardingFlow::kPickDelayMs);
    EXPECT_EQ(flow().step(), Step::major);
    EXPECT_FALSE(flow().uni().has_value());
    EXPECT_FALSE(prefs().contains(QStringLiteral("ivra_uni")));
    // The daily goal is back in fourth place, which shows that the plan has no university line
    // either.
    EXPECT_EQ(flow().planItems().value(3), QStringLiteral("Daily study goal set"));
}

TEST_F(OnboardingFlowTest, TheLastStepFinishesSignedInOrOut)
{
    struct Case {
        const char *name;
        bool signedIn;
        bool remindersAsked;
        // The complete list in order: the voice stops before the flow leaves, and the profile is
        // saved just for a student who is signed in.
        QStringList events;
    };
    const Case cases[] = {
        { "reminders, signed out", false, true, { "ask", "answered", "stop", "login" } },
        { "reminders, signed in", true, true, { "ask", "answered", "stop", "save", "dashboard" } },
        { "maybe later, signed out", false, false, { "stop", "login" } },
        { "maybe later, signed in", true, false, { "stop", "save", "dashboard" } },
    };
    for (const Case &c : cases) {
        m_flow.reset();
        host.signedIn = c.signedIn;
        arrive(Step::notify);
        // Arriving at the step may already have made the voice speak; that is not part of the
        // case.
        host.events.clear();
        if (c.remindersAsked) {
            (void)flow().next();
            EXPECT_TRUE(flow().busy()) << c.name;
            (void)flow().next(); // a second press while asking does nothing
            // As long as the host takes to answer. The flow finishes by itself afterwards, with no
            // further press.
            advance(300);
            EXPECT_FALSE(flow().busy()) << c.name;
        } else {
            // "Maybe later" finishes at once, so no permission is requested.
            flow().finish();
        }
        // A single "ask" in the list also shows that the second press was ignored.
        EXPECT_EQ(host.events, c.events) << c.name;
    }
}

TEST_F(OnboardingFlowTest, TheSignInPathStartsTheQuestionsOnlyWhenAnAccountIsToBeMade)
{
    for (const QString &result : { QStringLiteral("start"), QString() }) {
        m_flow.reset();
        host.signInResult = result;
        (void)flow().signIn();
        // The time the host keeps the sign-in page open before it returns its result.
        advance(100);
        // "start" means that an account is to be made, so the questions begin at the name; an
        // empty result leaves the welcome step in place.
        EXPECT_EQ(flow().step(), result.isEmpty() ? Step::welcome : Step::name);
    }
    // The page closed while the sign-in page was open.
    host.signInResult = QStringLiteral("start");
    (void)flow().signIn();
    // Destroys the flow while its sign-in call is still waiting. When the wait ends below, what
    // resumes must not touch the flow; the test passes by getting through this.
    m_flow.reset();
    advance(100);
}

TEST_F(OnboardingFlowTest, TheVoiceSaysEachStepAndFollowsItsButton)
{
    flow().opened(false);
    advance(OnboardingFlow::kWelcomeLineMs - 1);
    // The welcome line is held back for a moment after opening, and nothing else is asked of the
    // host meanwhile.
    EXPECT_TRUE(host.events.isEmpty());
    advance(1);
    EXPECT_EQ(host.events, QStringList { "say welcome" });
    host.events.clear();
    press();
    flow().toggleVoice();
    flow().back();
    flow().toggleVoice();
    // Switching the voice off stops it, and the step reached while it is off is not spoken;
    // "focus" comes from leaving the name step. Switching it on again speaks the step now shown.
    EXPECT_EQ(host.events, (QStringList { "say name", "stop", "focus", "say welcome" }));

    m_flow.reset();
    host.events.clear();
    flow().opened(true);
    advance(OnboardingFlow::kWelcomeLineMs);
    EXPECT_EQ(flow().step(), Step::name);
    // Opened with true, the flow begins at the name step. The welcome line must not follow later,
    // even once its delay has passed.
    EXPECT_EQ(host.events, QStringList { "say name" });
}

TEST_F(OnboardingFlowTest, TheNameFillsItsPlaceholdersWithTheFallbackWhenBlank)
{
    flow().setName(QStringLiteral("   "));
    // A blank name falls back to a neutral word, so texts that address the student still read
    // well.
    EXPECT_EQ(flow().displayName(), QStringLiteral("Scholar"));
    flow().setName(QStringLiteral(" Yusuf "));
    EXPECT_EQ(flow().displayName(), QStringLiteral("Yusuf"));
}

} // namespace

namespace {

TEST_F(OnboardingFlowTest, EachStepSaysWhatTheAnswersSoFarMake)
{
    arrive(Step::name);
    EXPECT_EQ(stepTexts(flow()).subtitle, QStringLiteral("We'll use it to personalize your plan."));
    flow().setName(QStringLiteral("   "));
    // Spaces alone do not count as a name, so the subtitle is the same as before typing.
    EXPECT_EQ(stepTexts(flow()).subtitle, QStringLiteral("We'll use it to personalize your plan."));
    arrive(Step::level);
    // The name is still blank here, so the title uses the fallback.
    EXPECT_EQ(plain(stepTexts(flow()).title), QStringLiteral("Scholar, what are you studying for?"));
    flow().setName(QStringLiteral("Noor"));
    arrive(Step::name);
    EXPECT_EQ(plain(stepTexts(flow()).subtitle), QStringLiteral("Nice to meet you, Noor!"));
    arrive(Step::country);
    flow().pickCountry(QStringLiteral("JO"));
    // The flag in front of the title comes from the country just picked.
    EXPECT_EQ(stepTexts(flow()).title, QStringLiteral("🇯🇴 Where do you study?"));

    flow().goTo(Step::tutor);
    // The button's text carries the remaining seconds and loses them when the countdown reaches 0.
    EXPECT_EQ(stepTexts(flow()).cta, QStringLiteral("Next  ·  5"));
    advance(5000);
    EXPECT_EQ(stepTexts(flow()).cta, QStringLiteral("Next"));

    arrive(Step::plan);
    // The title follows the plan's progress: it changes when planDone is called, not when the step
    // is entered.
    EXPECT_EQ(stepTexts(flow()).title, QStringLiteral("Building your plan…"));
    flow().planDone();
    EXPECT_EQ(plain(stepTexts(flow()).title), QStringLiteral("Your plan is ready, Noor!"));
    EXPECT_EQ(stepTexts(flow()).secondary, QString());
    arrive(Step::notify);
    EXPECT_EQ(stepTexts(flow()).secondary, QStringLiteral("Maybe later"));
}

} // namespace
