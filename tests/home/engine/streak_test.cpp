/*
 * Checks how a visit changes a user's streak, their day count and the home widgets. The first test
 * calls the plain date rules; the others sign up a user with prepared fields, call markVisit and
 * compare the returned streak with the stored document, TodaysCompleted and the widget calls. The
 * fake clock decides which local day it is, so it is set before the visit. Where holdMs is set,
 * store calls wait for fake time, and a test must advance the clock step by step to let the read
 * and then the update finish.
 */
#include "../home_fixture.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::home;
using namespace ivra::home::test;

namespace {

class StreakTest : public HomeTest {
protected:
    QString signUpWith(ValueMap fields) { return signUp(QStringLiteral("lina@example.com"), std::move(fields)); }

    // Without a last visit the lastVisit key is left out altogether. The streak is taken as a
    // Value, not a number, so a test can also store an empty, fractional or text streak.
    static ValueMap visitFields(Value streak, std::optional<QDateTime> last)
    {
        ValueMap fields { { QStringLiteral("streak"), std::move(streak) } };
        if (last)
            fields.insert(QStringLiteral("lastVisit"), Timestamp::fromDateTime(*last));
        return fields;
    }
};

// The rule by days since the last visit: one day adds 1, two days start again at 1, the same day
// or a last visit in the future keeps the streak. The stored number counts as at least 1, so 0
// from yesterday gives 2 and -3 from today gives 1.
TEST(StreakRulesTest, NextCountsCalendarDaysInLocalTime)
{
    // Set before the table, because the rows depend on this zone's UTC offset and its change of
    // clocks.
    const ScopedTimeZone newYork("America/New_York");
    const struct {
        const char *name;
        qint64 stored;
        std::optional<QDateTime> last;
        QDateTime now;
        // Compared only in rows with a last visit; the 0 of the first row is not used.
        qint64 days;
        qint64 next;
    } cases[] = {
        { "first visit", 0, std::nullopt, local(2026, 3, 7, 10, 0), 0, 1 },
        { "yesterday 23:59, now 00:01", 5, local(2026, 3, 6, 23, 59), local(2026, 3, 7, 0, 1), 1, 6 },
        { "earlier today", 5, local(2026, 3, 7, 0, 1), local(2026, 3, 7, 23, 59), 0, 5 },
        { "two days ago", 5, local(2026, 3, 5, 12, 0), local(2026, 3, 7, 9, 0), 2, 1 },
        { "stored 0, yesterday", 0, local(2026, 3, 6, 12, 0), local(2026, 3, 7, 12, 0), 1, 2 },
        { "stored below 0, today", -3, local(2026, 3, 7, 8, 0), local(2026, 3, 7, 9, 0), 0, 1 },
        { "last visit after now", 5, local(2026, 3, 9, 12, 0), local(2026, 3, 7, 12, 0), -2, 5 },
        // Clocks went forward at 02:00 on 8 March: 23 hours, still one calendar day.
        { "across daylight saving", 5, local(2026, 3, 7, 12, 0), local(2026, 3, 8, 11, 0), 1, 6 },
        { "across a year", 9, local(2025, 12, 31, 22, 0), local(2026, 1, 1, 1, 0), 1, 10 },
        // 23:30 local is the next day in UTC; the local dates decide.
        { "UTC date differs", 5, local(2026, 3, 7, 8, 0), local(2026, 3, 7, 23, 30), 0, 5 },
    };
    for (const auto &c : cases) {
        if (c.last) {
            EXPECT_EQ(IvraStreak::daysBetween(*c.last, c.now), c.days) << c.name;
        }
        // The last visit is passed in UTC on purpose: next has to turn it back into a local date.
        // 23:59 on 6 March is 04:59 UTC on 7 March, so comparing its UTC date with 00:01 on 7
        // March would give 0 days and 5 instead of 6.
        EXPECT_EQ(IvraStreak::next(c.stored, c.last ? std::optional(c.last->toUTC()) : std::nullopt, c.now), c.next)
            << c.name;
    }
}

TEST_F(StreakTest, FirstVisitStartsTheStreakAndClearsTheDayCount)
{
    fakeClock->setNow(local(2026, 3, 7, 9, 15));
    const QString uid = signUpWith({ { QStringLiteral("display_name"), QStringLiteral("Lina") } });
    base::FFAppState::instance().setTodaysCompleted(3);
    // The counter is shared and earlier tests may have moved it, so only the difference is
    // checked.
    const qint64 changedBefore = IvraStreak::changed().value();

    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), 1);
    const ValueMap document = userDocument(uid);
    EXPECT_EQ(document.value(QStringLiteral("streak")), Value(1));
    // The clock has not moved since setNow, so the stored time must match to the microsecond.
    EXPECT_EQ(document.value(QStringLiteral("lastVisit")), Value(Timestamp { fakeClock->nowMicros() }));
    EXPECT_EQ(base::FFAppState::instance().TodaysCompleted(), 0);
    // The reset has to reach the saved preference as well as the state in memory, or the old count
    // could come back at the next start.
    EXPECT_EQ(Preferences::instance().getInt(QStringLiteral("ff_TodaysCompleted")), 0);
    EXPECT_EQ(IvraStreak::changed().value(), changedBefore + 1);
    EXPECT_EQ(payload()["streak"], Value(1));
    // The widgets get the visit as a local date in text, while the document holds a timestamp.
    EXPECT_EQ(payload()["lastVisit"], Value("2026-03-07"));
    EXPECT_EQ(payload()["done"], Value(0));
}

// Each row has its own user, since a second call for one user on the same day would return nothing
// instead of a streak.
TEST_F(StreakTest, StoredValuesDecideTheNewStreakAndTheDayCount)
{
    const QDateTime now = local(2026, 3, 7, 0, 1);
    const struct {
        const char *name;
        // 3.9 is read as 3, so a visit yesterday gives 4. The text "7" is not converted: it counts
        // like a missing streak and gives 2.
        Value stored;
        std::optional<QDateTime> last;
        qint64 streak;
        // True where the last visit lies on an earlier local day. A last visit today or in the
        // future keeps the count.
        bool countCleared;
    } cases[] = {
        { "yesterday", 5, local(2026, 3, 6, 23, 59), 6, true },
        { "earlier today", 5, local(2026, 3, 7, 0, 0), 5, false },
        { "fraction read whole", 3.9, local(2026, 3, 6, 12, 0), 4, true },
        { "missing streak", Value(), local(2026, 3, 6, 12, 0), 2, true },
        { "text streak", "7", local(2026, 3, 6, 12, 0), 2, true },
        { "last visit after now", 5, local(2026, 3, 8, 12, 0), 5, false },
    };
    for (const auto &c : cases) {
        fakeClock->setNow(now);
        // The row name becomes the address, with hyphens for spaces, so row names must stay
        // unique.
        const QString uid = signUp(QStringLiteral("%1@example.com").arg(QString::fromUtf8(c.name).replace(u' ', u'-')),
            visitFields(c.stored, c.last));
        // Set again for each row, because a row that clears the count leaves 0 behind.
        base::FFAppState::instance().setTodaysCompleted(3);
        EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), c.streak) << c.name;
        EXPECT_EQ(userDocument(uid).value(QStringLiteral("streak")), Value(c.streak)) << c.name;
        EXPECT_EQ(base::FFAppState::instance().TodaysCompleted(), c.countCleared ? 0 : 3) << c.name;
        signOut();
    }
}

// The second call arrives while the first one's read is still held. It must join that call and get
// the same 6, not read the old document and write again.
TEST_F(StreakTest, ConcurrentCallsShareOneReadAndOneUpdate)
{
    fakeClock->setNow(local(2026, 3, 7, 9, 0));
    signUpWith(visitFields(5, local(2026, 3, 6, 9, 0)));
    store.holdMs = 100;

    // The outer optional tells whether the call has finished, the inner one is its result. A visit
    // that ends with nothing is thus not mistaken for one still waiting.
    std::optional<std::optional<qint64>> resumed, homeTab;
    collect(IvraStreak::markVisit(nullptr, homeServices()), &resumed);
    collect(IvraStreak::markVisit(nullptr, homeServices()), &homeTab);
    // Each step starts only when the one before has finished, so its 100 ms begin then and it
    // needs its own advance.
    fakeClock->advance(100); // the read
    fakeClock->advance(100); // the update
    fakeClock->advance(100); // the widgets' card read
    settle();

    ASSERT_TRUE(resumed && homeTab);
    EXPECT_EQ(*resumed, 6);
    EXPECT_EQ(*homeTab, 6);
    EXPECT_EQ(store.userReads, 1);
    EXPECT_EQ(store.userUpdates, 1);
}

TEST_F(StreakTest, ALaterCallTheSameDayOnlyRewritesTheWidgets)
{
    fakeClock->setNow(local(2026, 3, 7, 9, 0));
    const QString uid = signUpWith(visitFields(5, local(2026, 3, 6, 9, 0)));
    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), 6);
    // Cleared so that the checks below count only the second call.
    store.userReads = store.userUpdates = 0;
    fakeDevice->fakeHomeWidgets().clearCalls();

    // Three hours take 09:00 to 12:00, still the same local day.
    fakeClock->advance(3 * 60 * 60 * 1000);
    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), std::nullopt);
    EXPECT_EQ(store.userReads, 0);
    EXPECT_EQ(store.userUpdates, 0);
    EXPECT_EQ(fakeDevice->fakeHomeWidgets().calls().value(0), QStringLiteral("saveWidgetData(ivra)"));
    EXPECT_EQ(payload()["streak"], Value(6)); // from the user document

    // A new run of the app reads again; the streak stays and the day count is kept.
    IvraStreak::resetDayKey();
    base::FFAppState::instance().setTodaysCompleted(2);
    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), 6);
    EXPECT_EQ(store.userReads, 1);
    EXPECT_EQ(base::FFAppState::instance().TodaysCompleted(), 2);
    // The repeated read also moves lastVisit on, from 09:00 to 12:00, although the streak stays at
    // 6.
    EXPECT_EQ(userDocument(uid).value(QStringLiteral("lastVisit")), Value(Timestamp { fakeClock->nowMicros() }));
}

TEST_F(StreakTest, NothingIsRecordedWithoutTheUsersDocumentOrAfterASwitch)
{
    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), std::nullopt); // signed out
    EXPECT_EQ(store.userReads, 0);

    ASSERT_FALSE(services.signUpWithoutDocument(QStringLiteral("nodoc@example.com")).isEmpty());
    settle();
    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), std::nullopt); // no user document
    EXPECT_EQ(store.userUpdates, 0);
    signOut();

    // The user changes while the document is read.
    signUp(QStringLiteral("lina@example.com"), visitFields(5, std::nullopt));
    // Holding the read leaves time to change users before its answer arrives.
    store.holdMs = 100;
    std::optional<std::optional<qint64>> result;
    collect(IvraStreak::markVisit(nullptr, homeServices()), &result);
    signOut();
    signUp(QStringLiteral("omar@example.com"));
    fakeClock->advance(100);
    settle();
    ASSERT_TRUE(result);
    // The call still finishes, but with nothing: Lina's streak must not be written once Omar is
    // signed in.
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_EQ(store.userUpdates, 0);
    EXPECT_FALSE(logLines.contains(QStringLiteral("streak: ")));
}

// A failed read must not mark the day as done. If it did, the second call would be taken for a
// repeat visit and return nothing instead of 6.
TEST_F(StreakTest, AFailedReadIsLoggedAndTriedAgainNextTime)
{
    fakeClock->setNow(local(2026, 3, 7, 9, 0));
    signUpWith(visitFields(5, local(2026, 3, 6, 9, 0)));
    store.failUserReads = true;
    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), std::nullopt);
    EXPECT_TRUE(logLines.contains(QStringLiteral("streak: [unavailable] offline")));
    EXPECT_EQ(fakeDevice->fakeHomeWidgets().calls(), QStringList());

    store.failUserReads = false;
    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), 6);
}

// The screen matters only for the widgets. The visit belongs to the user, so the update goes on
// after the screen is gone.
TEST_F(StreakTest, AClosedScreenStillRecordsTheVisitButLeavesTheWidgets)
{
    fakeClock->setNow(local(2026, 3, 7, 9, 0));
    const QString uid = signUpWith(visitFields(5, local(2026, 3, 6, 9, 0)));
    auto *screen = new QWidget;
    store.holdMs = 100;
    std::optional<std::optional<qint64>> result;
    collect(IvraStreak::markVisit(screen, homeServices()), &result);
    // Deleted while the read is held, so the rest of the call runs without its screen.
    delete screen;
    // Two advances are enough, for the read and the update: with the widgets left alone there is
    // no card read to wait for.
    fakeClock->advance(100);
    fakeClock->advance(100);
    settle();

    ASSERT_TRUE(result);
    EXPECT_EQ(*result, 6);
    EXPECT_EQ(userDocument(uid).value(QStringLiteral("streak")), Value(6));
    EXPECT_EQ(fakeDevice->fakeHomeWidgets().calls(), QStringList());
}

TEST_F(StreakTest, TheDayCountStartsOverOnANewLocalDayEvenOffline)
{
    fakeClock->setNow(local(2026, 3, 6, 22, 0));
    signUpWith(visitFields(5, local(2026, 3, 6, 9, 0)));
    // Reads fail for the whole test, so each visit returns nothing and the count can only be
    // cleared by comparing local dates.
    store.failUserReads = true;
    base::FFAppState &state = base::FFAppState::instance();
    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), std::nullopt);
    // Set after the first call, so whatever that call did to the count does not matter.
    state.setTodaysCompleted(3);

    // 23:30 is already the next day in UTC: only the local date counts.
    fakeClock->setNow(local(2026, 3, 6, 23, 30));
    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), std::nullopt);
    EXPECT_EQ(state.TodaysCompleted(), 3);

    fakeClock->setNow(local(2026, 3, 7, 0, 5));
    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), std::nullopt);
    EXPECT_EQ(state.TodaysCompleted(), 0) << "a new local day, with the store out of reach";
    state.setTodaysCompleted(2);
    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), std::nullopt);
    EXPECT_EQ(state.TodaysCompleted(), 2) << "once per day";

    // Two days before the last call: the date differs, but only a later one starts a new count.
    fakeClock->setNow(local(2026, 3, 5, 12, 0));
    EXPECT_EQ(run(IvraStreak::markVisit(nullptr, homeServices())), std::nullopt);
    EXPECT_EQ(state.TodaysCompleted(), 2) << "a clock set back clears nothing";
}

} // namespace
