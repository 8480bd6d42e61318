/*
 * Checks how a payload and a moment become the streak a widget draws, and which line of text and
 * colour go with its phase. IvraStreak::make turns the moment into a day of the given time zone,
 * compares it with the last visit, and derives from that gap the phase, the count and the lit
 * days. The labels follow the same window of seven days ending today. IvraText::phaseLine then
 * needs only the phase.
 */
#include "widgets_fixture.h"

#include <model/palette.h>
#include <model/streak.h>
#include <model/texts.h>

using namespace ivra::widgets;
using namespace ivra::widgets::test;

namespace {

using StreakTest = WidgetsTest;

IvraPayload signedIn(std::optional<qint64> streak, std::optional<QString> lastVisit)
{
    return IvraPayload { .v = 1, .signedIn = true, .streak = streak, .lastVisit = lastVisit };
}

// Writes the window as text, oldest day first and today last, so "...xxx." is a run of three days
// that ended yesterday.
QString litText(const IvraStreak &streak)
{
    QString out;
    for (bool lit : streak.lit)
        out += lit ? u'x' : u'.';
    return out;
}

} // namespace

TEST_F(StreakTest, PhaseCountAndLitDaysFollowTheGap)
{
    // 2026-03-11 is a Wednesday.
    const QDateTime morning = at(2026, 3, 11, 10);
    struct Case {
        const char *why;
        std::optional<IvraPayload> payload;
        QDateTime date;
        IvraPhase phase;
        qint64 count;
        const char *lit;
    };
    // A visit today or later means kept, one day back means open until 18:00 and evening from then
    // on, and a longer gap or an unreadable date means lost. While kept or open, a count that is
    // absent or below 1 becomes 1; lost and signed out give 0. The lit days are the run ending at
    // the visit, clipped to the window: 4 days up to 2026-03-12 start on the 9th, and three of
    // them fall in the window ending on the 11th.
    const Case cases[] = {
        { "no payload", std::nullopt, morning, IvraPhase::signedOut, 0, "......." },
        { "signed out with a streak", IvraPayload { .signedIn = false, .streak = 5, .lastVisit = "2026-03-11" },
            morning, IvraPhase::signedOut, 0, "......." },
        { "signedIn absent", IvraPayload { .streak = 5, .lastVisit = "2026-03-11" }, morning, IvraPhase::signedOut, 0,
            "......." },
        { "12 kept today", signedIn(12, "2026-03-11"), morning, IvraPhase::kept, 12, "xxxxxxx" },
        { "2 kept today", signedIn(2, "2026-03-11"), morning, IvraPhase::kept, 2, ".....xx" },
        { "0 stored, kept today", signedIn(0, "2026-03-11"), morning, IvraPhase::kept, 1, "......x" },
        { "streak missing", signedIn(std::nullopt, "2026-03-10"), morning, IvraPhase::open, 1, ".....x." },
        { "negative streak", signedIn(-4, "2026-03-10"), morning, IvraPhase::open, 1, ".....x." },
        { "3 from yesterday, morning", signedIn(3, "2026-03-10"), morning, IvraPhase::open, 3, "...xxx." },
        { "one minute before the evening", signedIn(3, "2026-03-10"), at(2026, 3, 11, 17, 59), IvraPhase::open, 3,
            "...xxx." },
        { "evening from 18:00", signedIn(3, "2026-03-10"), at(2026, 3, 11, 18), IvraPhase::evening, 3, "...xxx." },
        { "late evening", signedIn(3, "2026-03-10"), at(2026, 3, 11, 23, 59), IvraPhase::evening, 3, "...xxx." },
        { "two days back", signedIn(5, "2026-03-09"), morning, IvraPhase::lost, 0, "......." },
        { "no leading zeros", signedIn(4, "2026-3-11"), morning, IvraPhase::kept, 4, "...xxxx" },
        { "slashes", signedIn(4, "2026/03/11"), morning, IvraPhase::lost, 0, "......." },
        { "empty visit", signedIn(4, ""), morning, IvraPhase::lost, 0, "......." },
        { "two parts", signedIn(4, "2026-03"), morning, IvraPhase::lost, 0, "......." },
        { "not a date", signedIn(4, "2026-02-30"), morning, IvraPhase::lost, 0, "......." },
        { "no visit", signedIn(4, std::nullopt), morning, IvraPhase::lost, 0, "......." },
        { "visit after today", signedIn(2, "2026-03-13"), morning, IvraPhase::kept, 2, "......." },
        { "visit after today, long streak", signedIn(4, "2026-03-12"), morning, IvraPhase::kept, 4, "....xxx" },
        // The entry's day is the calendar's: 23:30 UTC is already the next day in Berlin.
        { "day of the calendar", signedIn(3, "2026-03-10"), QDateTime(QDate(2026, 3, 10), QTime(23, 30), Qt::UTC),
            IvraPhase::open, 3, "...xxx." },
        // Berlin moves to summer time in the night to 2026-03-29, and back in the night to 10-25.
        { "spring day, morning", signedIn(6, "2026-03-28"), at(2026, 3, 29, 10), IvraPhase::open, 6, "xxxxxx." },
        { "spring day, evening", signedIn(6, "2026-03-28"), at(2026, 3, 29, 18), IvraPhase::evening, 6, "xxxxxx." },
        { "after the spring day", signedIn(6, "2026-03-28"), at(2026, 3, 30, 0, 30), IvraPhase::lost, 0, "......." },
        { "autumn day", signedIn(2, "2026-10-24"), at(2026, 10, 25, 23, 59), IvraPhase::evening, 2, "....xx." },
        { "autumn night", signedIn(2, "2026-10-25"), at(2026, 10, 25, 2, 30), IvraPhase::kept, 2, ".....xx" },
    };
    for (const Case &c : cases) {
        // The gap counts calendar days and not spans of 24 hours. From midnight on 2026-03-28 to
        // 00:30 on 03-30 only 47.5 hours pass in Berlin, yet the gap is 2 and the streak is lost.
        // From midnight on 2026-10-24 to 23:59 on 10-25 nearly 49 hours pass, yet the gap is 1 and
        // the streak still stands.
        const IvraStreak streak = IvraStreak::make(c.payload, c.date, berlin());
        EXPECT_EQ(streak.phase, c.phase) << c.why;
        EXPECT_EQ(streak.count, c.count) << c.why;
        EXPECT_EQ(litText(streak), QString::fromLatin1(c.lit)) << c.why;
    }

    EXPECT_EQ(IvraStreak::make(IvraPayload::sample(morning), morning, QTimeZone::systemTimeZone()).count, 12);
}

TEST_F(StreakTest, LabelsRunOverTheWindowMondayFirst)
{
    const QDateTime wednesday = at(2026, 3, 11, 10);
    EXPECT_EQ(
        IvraStreak::make(std::nullopt, wednesday, berlin()).labels, QStringList({ "T", "F", "S", "S", "M", "T", "W" }));

    IvraPayload arabic = signedIn(3, "2026-03-11");
    arabic.wd = QStringList { "ن", "ث", "ر", "خ", "ج", "س", "ح" };
    // The list in wd starts on Monday while the window starts on the day after today's weekday:
    // for a Wednesday the first label is wd[3], Thursday, and the last is wd[2].
    const QStringList labels = IvraStreak::make(arabic, wednesday, berlin()).labels;
    EXPECT_EQ(labels.last(), QStringLiteral("ر")) << "the app's Wednesday letter";
    EXPECT_EQ(labels.first(), QStringLiteral("خ"));

    arabic.wd = QStringList { "ن", "ث", "ر", "خ", "ج", "س" };
    EXPECT_EQ(IvraStreak::make(arabic, wednesday, berlin()).labels.last(), QStringLiteral("W"))
        << "six labels give the English letters";
    arabic.signedIn = false;
    // This brings the list back to seven letters; with six, the check would see the English ones
    // again.
    arabic.wd->append("ح");
    EXPECT_EQ(IvraStreak::make(arabic, wednesday, berlin()).labels.last(), QStringLiteral("ر"))
        << "labels also when signed out";
}

TEST_F(StreakTest, PhaseLineTitleAndColour)
{
    IvraPayload payload;
    // Only kept has a text in the payload, so the other four titles show the fallback to the
    // program's own texts.
    payload.t = QMap<QString, QString> { { "kept", "خلصت اليوم ✓" } };
    const IvraText text { payload };
    struct Case {
        IvraPhase phase;
        QString title;
        QColor color;
    };
    const QColor white90 = QColor::fromRgbF(1, 1, 1, 0.9f);
    const Case cases[] = {
        { IvraPhase::kept, "خلصت اليوم ✓", IvraPalette::mint() },
        { IvraPhase::open, "Open IvraAI today to keep it", IvraPalette::gold() },
        { IvraPhase::evening, "Ends at midnight — keep it alive!", IvraPalette::amber() },
        { IvraPhase::lost, "Start a new streak today", white90 },
        { IvraPhase::signedOut, "Sign in to IvraAI", white90 },
    };
    for (const Case &c : cases) {
        const IvraPhaseLine line = text.phaseLine(c.phase);
        EXPECT_EQ(line.title, c.title);
        // Comparing rgba() rounds both colours to 8 bits per channel and includes the alpha, which
        // white90 needs; QColor's own comparison works on finer values.
        EXPECT_EQ(line.color.rgba(), c.color.rgba()) << line.title.toStdString();
    }
    EXPECT_EQ(IvraPalette::indigo().rgb(), qRgb(26, 35, 126));
}
