/*
 * Checks on which moments timeline entries fall, what each provider puts into its timeline, which
 * link a widget opens and how widget kinds are looked up. The dates have fixed values in Berlin
 * time or UTC, so no result depends on the machine's clock or zone. Tests that read storage first
 * put a payload there with the fixture's store(), and a later store() in the same test takes the
 * place of the earlier one. Two small helpers turn dates and links into short strings, so a failed
 * comparison prints something readable.
 */
#include "widgets_fixture.h"

#include <model/timeline.h>

#include <QUrlQuery>

using namespace ivra::widgets;
using namespace ivra::widgets::test;

namespace {

using TimelineTest = WidgetsTest;

// Moving every date to one zone first lets dates built in different zones be compared as plain
// text. The year is left out, so the lists show only month, day and time.
QStringList inZone(const QList<QDateTime> &dates, const QTimeZone &zone)
{
    QStringList out;
    for (const QDateTime &date : dates)
        out << date.toTimeZone(zone).toString(QStringLiteral("MM-dd HH:mm"));
    return out;
}

// Joins the link's "a" value and its id with "#": a=cards with id=B gives "cards#B", and a=home
// alone gives "home". The test is for presence, so a link carrying an empty id would give "cards#"
// and fail the empty id case below.
QString action(const QUrl &link)
{
    const QUrlQuery query(link);
    return query.queryItemValue("a") + (query.hasQueryItem("id") ? u'#' + query.queryItemValue("id") : QString());
}

} // namespace

TEST_F(TimelineTest, DayEntriesFallOnMidnightsAndEvenings)
{
    struct Case {
        const char *why;
        QDateTime now;
        QStringList expected;
    };
    // Before 18:00 there are six entries: now, this evening, then midnight and evening of the next
    // day and of the day after. From 18:00 on there are five. At exactly 18:00 now and the evening
    // entry are the same moment, which must be listed once.
    const Case cases[] = {
        { "morning", at(2026, 3, 10, 9, 30),
            { "03-10 09:30", "03-10 18:00", "03-11 00:00", "03-11 18:00", "03-12 00:00", "03-12 18:00" } },
        { "exactly 18:00", at(2026, 3, 10, 18, 0),
            { "03-10 18:00", "03-11 00:00", "03-11 18:00", "03-12 00:00", "03-12 18:00" } },
        { "late evening", at(2026, 3, 10, 23, 0),
            { "03-10 23:00", "03-11 00:00", "03-11 18:00", "03-12 00:00", "03-12 18:00" } },
        // Berlin's spring day has 23 hours: the entries still fall on its 18:00 and midnight.
        { "over the spring change", at(2026, 3, 28, 12, 0),
            { "03-28 12:00", "03-28 18:00", "03-29 00:00", "03-29 18:00", "03-30 00:00", "03-30 18:00" } },
        { "over the autumn change", at(2026, 10, 24, 20, 0),
            { "10-24 20:00", "10-25 00:00", "10-25 18:00", "10-26 00:00", "10-26 18:00" } },
    };
    for (const Case &c : cases) {
        const QList<QDateTime> dates = ivraDayEntryDates(c.now, berlin());
        EXPECT_EQ(inZone(dates, berlin()), c.expected) << c.why;
        // The strings compared above carry neither year nor offset, so the order is checked on the
        // moments themselves.
        EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end())) << c.why;
    }
    // 25 hours from midnight to midnight on the autumn day, not 24.
    const QList<QDateTime> autumn = ivraDayEntryDates(at(2026, 10, 24, 20, 0), berlin());
    // Entries 1 and 3 are the midnights of 25 and 26 October. Berlin goes from UTC+2 to UTC+1
    // between them, so they lie 90000 seconds apart.
    EXPECT_EQ(autumn[1].secsTo(autumn[3]), 25 * 3600);
}

TEST_F(TimelineTest, CardEntriesFallOnThreeHourBoundariesInUtc)
{
    // From 04:10 the first boundary is 06:00, and eight of them follow now, the last at 03:00 the
    // next day: nine entries.
    const QDateTime now(QDate(2026, 3, 10), QTime(4, 10), Qt::UTC);
    const QList<QDateTime> dates = ivraCardEntryDates(now);
    EXPECT_EQ(inZone(dates, QTimeZone::utc()),
        QStringList({ "03-10 04:10", "03-10 06:00", "03-10 09:00", "03-10 12:00", "03-10 15:00", "03-10 18:00",
            "03-10 21:00", "03-11 00:00", "03-11 03:00" }));
    // On a boundary the first step is the next one, whatever the device's zone.
    const QDateTime boundary(QDate(2026, 3, 10), QTime(7, 0), berlin());
    // Berlin is at UTC+1 on this date, so 07:00 there is 06:00 UTC, a boundary only when counted
    // in UTC. The list must go on with 09:00 and not repeat 06:00.
    EXPECT_EQ(inZone(ivraCardEntryDates(boundary), QTimeZone::utc()).mid(0, 2),
        QStringList({ "03-10 06:00", "03-10 09:00" }));
}

TEST_F(TimelineTest, ProvidersReadThePayloadOncePerTimeline)
{
    // The stored streak is 3 and the sample's is 12, so the number alone tells below which of the
    // two was used.
    store(R"({"v":1,"signedIn":true,"streak":3,"lastVisit":"2026-03-09","cards":[{"q":"a"},{"q":"b"},{"q":"c"}]})");
    const QDateTime now = at(2026, 3, 10, 9, 30);

    const IvraTimeline day = IvraProvider { IvraProviderKind::day }.timeline(now, berlin());
    // 09:30 is the "morning" case above, hence six entries; the last one must carry the payload as
    // well as the first.
    EXPECT_EQ(day.entries.size(), 6);
    EXPECT_EQ(day.policy, IvraReloadPolicy::atEnd);
    EXPECT_EQ(day.entries.first().date, now);
    EXPECT_EQ(day.entries.last().payload->streak, 3);

    const IvraTimeline card = IvraProvider { IvraProviderKind::card }.timeline(now, berlin());
    // Now plus eight steps of three hours.
    EXPECT_EQ(card.entries.size(), 9);
    EXPECT_EQ(card.policy, IvraReloadPolicy::atEnd);

    const IvraTimeline fixed = IvraProvider { IvraProviderKind::fixed }.timeline(now, berlin());
    // A fixed timeline has no later moment at which it would look different, so one entry is
    // enough and no reload is asked for.
    EXPECT_EQ(fixed.entries.size(), 1);
    EXPECT_EQ(fixed.policy, IvraReloadPolicy::never);

    // The placeholder never reads storage; a gallery preview shows the sample only while
    // signed out.
    EXPECT_EQ(IvraProvider::placeholder(now).payload->streak, 12);
    EXPECT_EQ(IvraProvider::snapshot({ .isPreview = true }, now).payload->streak, 3);
    store(R"({"v":1,"signedIn":false})");
    EXPECT_EQ(IvraProvider::snapshot({ .isPreview = true }, now).payload->streak, 12);
    EXPECT_EQ(IvraProvider::snapshot({ .isPreview = false }, now).payload->signedIn, false);
    // The version is text instead of a number, so the payload does not decode. A snapshot with a
    // default request then has no payload at all, rather than the sample.
    store(R"({"v":"broken"})");
    EXPECT_EQ(IvraProvider::snapshot({}, now).payload, std::nullopt);
    EXPECT_EQ(IvraProvider::placeholder(now).payload->streak, 12);
    // Storage still holds the broken payload here.
    EXPECT_EQ(IvraProvider { IvraProviderKind::fixed }.timeline(now, berlin()).entries.size(), 1)
        << "never empty without a payload";
}

TEST_F(TimelineTest, EachWidgetOpensItsLink)
{
    // 10800 seconds are three hours, so this is 12:00 UTC on the first day of the epoch. With
    // three cards, slot 4 falls on index 4 mod 3 = 1, which is why card "B" is expected below.
    const QDateTime date = QDateTime::fromSecsSinceEpoch(10800 * 4, Qt::UTC); // slot 4
    const auto payload = [](const char *json) { return IvraPayload::decode(json); };
    struct Case {
        const char *why;
        IvraKindId kind;
        std::optional<IvraPayload> payload;
        const char *action;
    };
    // The signed-out card case has a card with an id and still expects "home": being signed in is
    // decided before the cards are looked at. An empty list while signed in leads to "newcards"
    // instead.
    const Case cases[] = {
        { "streak", IvraKindId::streak, payload(R"({"signedIn":true})"), "home" },
        { "study", IvraKindId::study, std::nullopt, "home" },
        { "snap signed out", IvraKindId::snap, std::nullopt, "solve" },
        { "card signed out", IvraKindId::card, payload(R"({"signedIn":false,"cards":[{"q":"a","id":"x"}]})"), "home" },
        { "card without payload", IvraKindId::card, std::nullopt, "home" },
        { "card without cards", IvraKindId::card, payload(R"({"signedIn":true,"cards":[]})"), "newcards" },
        { "card of the slot", IvraKindId::card,
            payload(R"({"signedIn":true,"cards":[{"q":"a","id":"A"},{"q":"b","id":"B"},{"q":"c","id":"C"}]})"),
            "cards#B" },
        { "card with an empty id", IvraKindId::card, payload(R"({"signedIn":true,"cards":[{"q":"a","id":""}]})"),
            "cards" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(action(ivraWidgetLink(c.kind, { date, c.payload })), QString::fromLatin1(c.action)) << c.why;
}

TEST_F(TimelineTest, KindsAndDirection)
{
    QStringList names;
    for (const IvraWidgetKind &kind : ivraWidgetKinds())
        names << kind.kind;
    // The comparison includes the order of the kinds, not just their names.
    EXPECT_EQ(names, QStringList({ "IvraStreakWidget", "IvraStudyWidget", "IvraCardWidget", "IvraSnapWidget" }));
    EXPECT_EQ(ivraWidgetKindNamed("card")->families,
        QList<IvraFamily>({ IvraFamily::systemSmall, IvraFamily::systemMedium, IvraFamily::accessoryRectangular }));
    // A lookup takes the full kind name as well as the short word used above; a name that is
    // neither gives null, so callers must check before using the result.
    EXPECT_EQ(ivraWidgetKindNamed("IvraSnapWidget")->provider, IvraProviderKind::fixed);
    EXPECT_EQ(ivraWidgetKindNamed("clock"), nullptr);

    const std::optional<IvraPayload> arabic = IvraPayload::decode(R"({"signedIn":true,"rtl":true})");
    // Mirroring needs a payload with rtl set, and the rectangular accessory stays left to right
    // even then. No payload, or one without the field, counts as left to right.
    EXPECT_TRUE(ivraRightToLeft(IvraFamily::systemSmall, arabic));
    EXPECT_TRUE(ivraRightToLeft(IvraFamily::systemMedium, arabic));
    EXPECT_FALSE(ivraRightToLeft(IvraFamily::accessoryRectangular, arabic));
    EXPECT_FALSE(ivraRightToLeft(IvraFamily::systemSmall, std::nullopt));
    EXPECT_FALSE(ivraRightToLeft(IvraFamily::systemSmall, IvraPayload::decode(R"({"signedIn":true})")));
}
