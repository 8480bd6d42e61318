/*
 * Pins down the page's small rules that need no page: where parts sit on the replay track, plural
 * and date wording, size and path texts of attachments, microphone levels, error toasts and the
 * student's major. Each test passes plain values to a function and compares the result with
 * literals, often in English and Arabic. The date tests also change the process's time zone, so
 * their fixture puts it back afterwards.
 */
#include <whiteboard/page/ask/attachment.h>
#include <whiteboard/page/date_label.h>
#include <whiteboard/page/page_style.h>
#include <whiteboard/page/page_texts.h>
#include <whiteboard/page/replay/part_stops.h>
#include <whiteboard/page/replay/replay_strings.h>
#include <whiteboard/page/voice/recording_pill.h>
#include <whiteboard/page/whiteboard_tab_widget.h>

#include <QTimeZone>

#include <gtest/gtest.h>
#include <ui/text/icons.h>

#include <cstdlib>
#include <ctime>

namespace ivra::whiteboard {
namespace {

TEST(PartStopsTest, SegmentsGrowWithStepsOnTopOfAMinimum)
{
    // For counts 1 and 3 on 200, the minimum of 36 each takes 72 and the other 128 is split 32 to
    // 96, so the first part ends at 36 + 32 = 68. Ten parts would need 360 for their minimums
    // alone, more than 300, so they get 30 each.
    const struct {
        const char *name;
        QList<int> counts;
        double width;
        QList<double> stops;
    } cases[] = {
        { "equal parts", { 1, 1 }, 200, { 0, 100, 200 } },
        { "36 each, the rest 1 : 3", { 1, 3 }, 200, { 0, 68, 200 } },
        { "zero steps count as one", { 0, 3 }, 200, { 0, 68, 200 } },
        { "no width", { 2, 5 }, 0, { 0, 0, 0 } },
        { "no parts", {}, 300, { 0 } },
        { "a short track shares equally", { 1, 9, 2, 7, 1, 1, 4, 3, 1, 8 }, 300,
            { 0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<double> stops = partStops(c.counts, c.width);
        // The loop below indexes both lists by the same i, so a wrong size has to end the test
        // here.
        ASSERT_EQ(stops.size(), c.stops.size());
        for (qsizetype i = 0; i < stops.size(); ++i)
            EXPECT_NEAR(stops[i], c.stops[i], 1e-9) << i;
    }
}

TEST(PartStopsTest, NearestStopKeepsTiesLowAndNeverPicksTheEnd)
{
    const QList<double> stops { 0, 100, 200 };
    // The stops are the starts of two parts plus the end of the track. 50 lies halfway and goes to
    // the lower part; 199 is closest to the end at 200, which starts no part, so the last part is
    // taken.
    const std::pair<double, int> cases[] = { { 50, 0 }, { 51, 1 }, { 199, 1 }, { 250, 1 }, { -20, 0 } };
    for (const auto &[x, part] : cases)
        EXPECT_EQ(nearestStop(stops, x), part) << x;
    EXPECT_EQ(nearestStop({ 0, 300 }, 290), 0) << "one part: always the first";
}

TEST(ReplayStringsTest, StepCountsFollowEachLanguagesPlurals)
{
    const WbReplayStrings ar(true);
    const WbReplayStrings en(false);
    // Arabic has a word of its own for one step and for two, without a digit. From 3 to 10 the
    // noun is plural, from 11 on it is singular again, and 0 takes the plural, so the rows sit on
    // both sides of each change.
    const std::pair<int, const char *> arabic[] = { { 0, "0 خطوات" }, { 1, "خطوة واحدة" }, { 2, "خطوتين" },
        { 3, "3 خطوات" }, { 7, "7 خطوات" }, { 10, "10 خطوات" }, { 11, "11 خطوة" }, { 100, "100 خطوة" } };
    for (const auto &[n, text] : arabic)
        EXPECT_EQ(ar.steps(n), QString::fromUtf8(text)) << n;
    EXPECT_EQ(en.steps(1), QStringLiteral("1 step"));
    EXPECT_EQ(en.steps(7), QStringLiteral("7 steps"));
    EXPECT_EQ(en.steps(0), QStringLiteral("0 steps"));
    EXPECT_EQ(en.part(3), QStringLiteral("Part 3"));
    EXPECT_EQ(ar.part(3), QStringLiteral("الجزء 3"));
    EXPECT_EQ(en.partOf(2, 5), QStringLiteral("Part 2 of 5"));
    EXPECT_EQ(ar.partOf(2, 5), QStringLiteral("الجزء 2 من 5"));
    EXPECT_EQ(en.play(true), QStringLiteral("Play from the start"));
    EXPECT_EQ(en.play(false), QStringLiteral("Play from here"));
}

// Local time in a zone that changes to summer time on 29 March 2026 at 02:00.
class DateLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An unset variable reads as an empty array, which TearDown takes as the sign to unset it
        // again.
        m_oldTz = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        // The C library may keep the zone it read earlier, so tzset() makes it read the new value
        // before a date is converted.
        tzset();
    }
    void TearDown() override
    {
        if (m_oldTz.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_oldTz);
        // Without this the next tests in the process could still run in Berlin time.
        tzset();
    }
    // Builds a local time, so it is read in the zone that SetUp has set.
    static QDateTime at(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

private:
    QByteArray m_oldTz;
};

TEST_F(DateLabelTest, DaysComeFromTheCalendarNotFromElapsedHours)
{
    // Two minutes over midnight already make "Yesterday". In autumn the day has 25 hours, so 23:00
    // to 23:30 of the next day is 25.5 hours and still one calendar day. From two days on the
    // label is the date alone, day first and without leading zeros.
    const struct {
        const char *name;
        QDateTime saved;
        QDateTime now;
        const char *en;
        const char *ar;
    } cases[] = {
        { "just before midnight", at(2026, 3, 4, 23, 59), at(2026, 3, 5, 0, 1), "Yesterday", "أمس" },
        { "this morning", at(2026, 3, 5, 9, 5), at(2026, 3, 5, 18, 0), "Today · 09:05", "اليوم · 09:05" },
        { "two days ago", at(2026, 3, 5, 12, 0), at(2026, 3, 7, 8, 0), "5/3/2026", "5/3/2026" },
        // 29 March has 23 hours: 00:30 to 23:45 of the next day is 47 hours but one calendar day.
        { "across the clock change", at(2026, 3, 28, 0, 30), at(2026, 3, 29, 23, 45), "Yesterday", "أمس" },
        { "23 hours that span two dates", at(2026, 3, 28, 23, 30), at(2026, 3, 29, 23, 15), "Yesterday", "أمس" },
        { "the first hour after the change", at(2026, 3, 29, 0, 10), at(2026, 3, 29, 3, 0), "Today · 00:10",
            "اليوم · 00:10" },
        { "back in autumn", at(2026, 10, 24, 23, 0), at(2026, 10, 25, 23, 30), "Yesterday", "أمس" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wbDateLabel(c.saved, c.now, false), QString::fromUtf8(c.en));
        EXPECT_EQ(wbDateLabel(c.saved, c.now, true), QString::fromUtf8(c.ar));
    }
}

TEST(AttachmentRulesTest, SizeTexts)
{
    // Kilobytes round up, so 1025 bytes are 2 KB. Megabytes begin only above 1,048,576 bytes,
    // which itself still reads 1024 KB, and they carry one decimal: 1,572,864 / 1,048,576 = 1.5.
    const std::pair<qint64, const char *> cases[] = { { 0, "0 KB" }, { 1, "1 KB" }, { 1024, "1 KB" }, { 1025, "2 KB" },
        { 1'048'576, "1024 KB" }, { 1'048'577, "1.0 MB" }, { 52'428'800, "50.0 MB" }, { 1'572'864, "1.5 MB" } };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(wbSizeText(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(AttachmentRulesTest, ExtensionsPickTheIconAndCannotSteerTheStoragePath)
{
    // What follows the last dot is lower-cased and kept only when it is short and made of plain
    // ASCII letters or digits; otherwise "bin" is stored. "x.tar.gz" gives "gz", while a slash, a
    // space, full-width letters, eleven letters or nothing at all after the dot give "bin".
    const struct {
        const char *name;
        uint icon;
        const char *stored;
    } cases[] = {
        { "Notes.PDF", icons::outlined::kPictureAsPdf, "pdf" },
        { "deck.pptx", icons::outlined::kSlideshow, "pptx" },
        { "grades.csv", icons::outlined::kTableChart, "csv" },
        { "talk.m4a", icons::outlined::kAudiotrack, "m4a" },
        { "clip.webm", icons::outlined::kMovie, "webm" },
        { "README", icons::outlined::kDescription, "bin" },
        { "photo.", icons::outlined::kDescription, "bin" },
        { "x.tar.gz", icons::outlined::kDescription, "gz" },
        { "evil.pdf/../../x", icons::outlined::kDescription, "bin" },
        { "a.p df", icons::outlined::kDescription, "bin" },
        { "a.abcdefghijk", icons::outlined::kDescription, "bin" },
        { "a.ＰＤＦ", icons::outlined::kDescription, "bin" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(wbFileIcon(name), c.icon);
        EXPECT_EQ(wbStorageExtension(name), QString::fromLatin1(c.stored));
    }
    // Of the file's own name only the extension reaches the path; the rest comes from the user id
    // and the number.
    EXPECT_EQ(wbUploadPath(QStringLiteral("u1"), 1700000000123456, QStringLiteral("Notes.PDF")),
        QStringLiteral("users/u1/uploads/whiteboard_1700000000123456.pdf"));
    // Slashes in the user id become %2F, so the id stays one path segment and its dots cannot
    // climb out of the users folder.
    EXPECT_EQ(wbUploadPath(QStringLiteral("../u/2"), 5, QStringLiteral("a/b.exe/..")),
        QStringLiteral("users/..%2Fu%2F2/uploads/whiteboard_5.bin"));
}

TEST(PageTextsTest, CountsLevelsTimesAndErrorToasts)
{
    EXPECT_EQ(wbAnswers(1, false), QStringLiteral("1 explanation"));
    EXPECT_EQ(wbAnswers(4, false), QStringLiteral("4 explanations"));
    EXPECT_EQ(wbAnswers(1, true), QStringLiteral("شرح واحد"));
    EXPECT_EQ(wbAnswers(4, true), QStringLiteral("4 شروحات"));
    // Minus 25 lies halfway between -50 and 0 and gives 0.5. The quiet end is held at 0.05 rather
    // than 0, and values above 0 dB stay at 1.
    const std::pair<double, double> levels[] = { { -160, 0.05 }, { -50, 0.05 }, { -25, 0.5 }, { 0, 1.0 }, { 6, 1.0 } };
    for (const auto &[db, level] : levels)
        EXPECT_DOUBLE_EQ(wbLevelOf(db), level) << db;
    EXPECT_EQ(wbElapsedText(5), QStringLiteral("0:05"));
    EXPECT_EQ(wbElapsedText(59), QStringLiteral("0:59"));
    EXPECT_EQ(wbElapsedText(60), QStringLiteral("1:00"));

    // The last row is a code the function does not know: it gets the same icon and flags as
    // "lesson". Running into a limit or a blocked topic is not marked as an error but stays up
    // longer.
    const struct {
        const char *code;
        uint icon;
        bool error;
        bool longer;
    } toasts[] = {
        { "stt", icons::round::kMicOff, true, false },
        { "heard_nothing", icons::round::kHearing, false, false },
        { "limit", icons::round::kHourglassBottom, false, true },
        { "unsupported_file", icons::outlined::kInsertDriveFile, true, false },
        { "file_failed", icons::outlined::kInsertDriveFile, true, false },
        { "open_failed", icons::round::kHistory, true, false },
        { "blocked", icons::outlined::kShield, false, true },
        { "lesson", icons::round::kErrorOutline, true, false },
        { "whatever", icons::round::kErrorOutline, true, false },
    };
    for (const auto &t : toasts) {
        SCOPED_TRACE(t.code);
        const WbErrorToast toast = wbErrorToast(QString::fromLatin1(t.code), false);
        EXPECT_EQ(toast.icon, t.icon);
        EXPECT_EQ(toast.error, t.error);
        EXPECT_EQ(toast.longer, t.longer);
    }
    EXPECT_EQ(wbErrorToast(QStringLiteral("lesson"), false).text,
        QStringLiteral("Couldn't prepare the explanation. Please try again."));
    EXPECT_EQ(wbErrorToast(QStringLiteral("limit"), true).text, QStringLiteral("وصلت للحد اليومي للسبورة، ارجع بكرة"));
}

TEST(PageTextsTest, MajorIsTrimmedAndTheDefaultOrABlankIsNone)
{
    EXPECT_EQ(WhiteboardTabWidget::majorOf(QStringLiteral("Welcome")), std::nullopt);
    EXPECT_EQ(WhiteboardTabWidget::majorOf(QStringLiteral("   ")), std::nullopt);
    EXPECT_EQ(WhiteboardTabWidget::majorOf(QStringLiteral(" Biology ")), QStringLiteral("Biology"));
    // The name is trimmed before it is compared with the default; in the other order this would
    // come out as a major called "Welcome".
    EXPECT_EQ(WhiteboardTabWidget::majorOf(QStringLiteral(" Welcome ")), std::nullopt);
}

} // namespace
} // namespace ivra::whiteboard
