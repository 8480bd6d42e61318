/*
 * Checks the helpers that turn values into text or into another kind of value: relative and
 * patterned dates, numbers, epoch seconds, casts, defaults and widget names. The larger tests are
 * tables of input and expected output, walked in a loop that adds the input to a failure's
 * message. The relative-date test hands in its own clock, and the date tests name their locale.
 * The number test instead depends on the process-wide default locale, which it sets and puts back.
 */
#include "support/qt_printers.h"

#include <base/cast.h>
#include <base/value_or_default.h>
#include <core/clock.h>
#include <shell/widgets/date_format.h>
#include <shell/widgets/number_format.h>
#include <shell/widgets/widget_utils.h>

#include <QLocale>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::shell;

namespace {

// Milliseconds, in 64 bits because the longest case below, 5 * 365 days, is 157'680'000'000 ms and
// does not fit in 32.
constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

} // namespace

TEST(DateTimeFormatTest, RelativeTextsFollowTheLocaleAndTheElapsedTime)
{
    // The clock is const and stands still, so now and the function under test measure from the
    // same instant.
    const FakeClock clock;
    const QDateTime now = clock.now();
    struct Case {
        const char *locale;
        // How far the date lies in the past; a negative value puts it in the future.
        qint64 agoMs;
        QString expected;
    };
    // English goes through each unit in its single and its counted form, and the other languages
    // sample a few. The rows show where a unit takes over: 60 seconds already read as a minute and
    // 60 minutes as an hour, 30 hours are still one day, and 150 days make 5 months of 30.
    const Case cases[] = {
        { "en", 10 * kSecond, QStringLiteral("a moment ago") },
        { "en", 60 * kSecond, QStringLiteral("a minute ago") },
        { "en", 5 * kMinute, QStringLiteral("5 minutes ago") },
        { "en", 60 * kMinute, QStringLiteral("about an hour ago") },
        { "en", 5 * kHour, QStringLiteral("5 hours ago") },
        { "en", 30 * kHour, QStringLiteral("a day ago") },
        { "en", 5 * kDay, QStringLiteral("5 days ago") },
        { "en", 40 * kDay, QStringLiteral("about a month ago") },
        { "en", 150 * kDay, QStringLiteral("5 months ago") },
        { "en", 400 * kDay, QStringLiteral("about a year ago") },
        { "en", 5 * 365 * kDay, QStringLiteral("5 years ago") },
        { "en", -kHour, QStringLiteral("a moment ago") }, // a clock running ahead is "just now"
        { "pt", 5 * kMinute, QStringLiteral("5 minutes ago") }, // unknown locales read English
        { "en_short", 5 * kMinute, QStringLiteral("5 min") },
        { "ar", 5 * kMinute, QStringLiteral("منذ 5 دقائق") },
        { "ar", 2 * kHour, QStringLiteral("منذ ساعتين") },
        { "ar", 15 * kDay, QStringLiteral("منذ 15 يومًا") },
        { "ar_short", 10 * kSecond, QStringLiteral("الآن") },
        { "hi", 5 * kMinute, QStringLiteral("5 मिनट पहले") },
        { "hi_short", 5 * kHour, QStringLiteral("5 घं") },
        { "es", 5 * kDay, QStringLiteral("hace 5 días") },
        { "es_short", 150 * kDay, QStringLiteral("5 meses") },
        { "fr", 60 * kMinute, QStringLiteral("il y a environ une heure") },
        { "fr_short", 5 * kDay, QStringLiteral("5 j") },
        { "zh_Hant", 5 * kMinute, QStringLiteral("5 分鐘前") },
        { "tr", 5 * kHour, QStringLiteral("5 saat önce") },
        { "de", 10 * kSecond, QStringLiteral("gerade eben") },
        { "de", 5 * 365 * kDay, QStringLiteral("vor 5 Jahren") },
        { "de_short", 5 * kMinute, QStringLiteral("5 Min.") },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(relativeDateTime(now.addMSecs(-c.agoMs), QString::fromLatin1(c.locale), clock), c.expected)
            << c.locale << " " << c.agoMs;
    }
    // An invalid date gives an empty text, not a distance from now.
    EXPECT_EQ(relativeDateTime(QDateTime(), QStringLiteral("en"), clock), QString());
}

TEST(DateTimeFormatTest, PatternsFollowTheLocale)
{
    // An afternoon time with one-digit day and minute: it separates h from HH (2 and 14) and shows
    // that d adds no leading zero while mm does.
    const QDateTime time(QDate(2026, 3, 9), QTime(14, 5), Qt::LocalTime);
    EXPECT_EQ(dateTimeFormat(QStringLiteral("d MMM y"), time, QStringLiteral("en_US")), QStringLiteral("9 Mar 2026"));
    EXPECT_EQ(
        dateTimeFormat(QStringLiteral("EEEE h:mm a"), time, QStringLiteral("en_US")), QStringLiteral("Monday 2:05 PM"));
    // Quoted text in a pattern is copied as it stands, so "at" stays English next to the German
    // month name.
    EXPECT_EQ(
        dateTimeFormat(QStringLiteral("MMMM 'at' HH:mm"), time, QStringLiteral("de")), QStringLiteral("März at 14:05"));
    // Arabic's month names with the Western digits the pages write every other number in.
    EXPECT_EQ(dateTimeFormat(QStringLiteral("d MMM y"), time, QStringLiteral("ar")), QStringLiteral("9 مارس 2026"));
}

TEST(FormatNumberTest, DecimalPercentScientificCompactAndCustom)
{
    // The automatic kinds follow the default locale.
    const QLocale previous;
    // previous was built without a name and so holds the default locale in force until now. Saving
    // it after this call would keep en_US instead and leave it set for later tests.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    struct Case {
        double value;
        // Fields a row does not name keep their defaults.
        NumberFormatOptions options;
        QString expected;
    };
    // Plain decimals show at most three fraction digits and no trailing zeros, while a currency
    // fixes two. The currency text goes in front unchanged, so the space in "SAR " is the row's
    // own. Percent multiplies by 100 and rounds: 0.256 gives 25.6, then 26%. Compact prints 999 in
    // full and rounds larger values to two digits: 12345 becomes 12K, and 999999 would round to
    // 1000K, so it moves up to 1M. In a custom pattern a 0 pads, so 7.5 fills 000.00 as 007,50,
    // with the comma coming from the row's German locale.
    const Case cases[] = {
        { 1234.5, { .decimalType = DecimalType::PeriodDecimal }, QStringLiteral("1,234.5") },
        { 1234567.891, { .decimalType = DecimalType::PeriodDecimal }, QStringLiteral("1,234,567.891") },
        { 0.12345, { .decimalType = DecimalType::PeriodDecimal }, QStringLiteral("0.123") },
        { 1234, { .decimalType = DecimalType::PeriodDecimal }, QStringLiteral("1,234") },
        { -1234.5, { .decimalType = DecimalType::PeriodDecimal }, QStringLiteral("-1,234.5") },
        { 0, { .decimalType = DecimalType::PeriodDecimal }, QStringLiteral("0") },
        { 1234.5, { .decimalType = DecimalType::CommaDecimal },
            QLocale(QStringLiteral("es_PA")).toString(1234.5, 'f', 1) },
        { 1234.5, { .decimalType = DecimalType::PeriodDecimal, .currency = QStringLiteral("$") },
            QStringLiteral("$1,234.50") },
        { 1234.5, { .decimalType = DecimalType::PeriodDecimal, .currency = QStringLiteral("SAR ") },
            QStringLiteral("SAR 1,234.50") },
        { 0.256, { .formatType = FormatType::Percent }, QStringLiteral("26%") },
        { 1234, { .formatType = FormatType::Scientific }, QStringLiteral("1E3") },
        { 999, { .formatType = FormatType::Compact }, QStringLiteral("999") },
        { 1234, { .formatType = FormatType::Compact }, QStringLiteral("1.2K") },
        { 12345, { .formatType = FormatType::Compact }, QStringLiteral("12K") },
        { 999999, { .formatType = FormatType::Compact }, QStringLiteral("1M") },
        { 1234567, { .formatType = FormatType::Compact, .toLowerCase = true }, QStringLiteral("1.2m") },
        { 1234, { .formatType = FormatType::CompactLong }, QStringLiteral("1.2 thousand") },
        { 7.5, { .formatType = FormatType::Custom, .format = QStringLiteral("000.00"), .locale = QStringLiteral("de") },
            QStringLiteral("007,50") },
        { 1234.5, { .formatType = FormatType::Custom, .format = QStringLiteral("#,##0.00 pts") },
            QStringLiteral("1,234.50 pts") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatNumber(c.value, c.options), c.expected) << c.value;
    // Reached after failing rows too, because EXPECT_EQ goes on. An ASSERT in the loop would
    // return early and leave en_US as the default.
    QLocale::setDefault(previous);
}

TEST(SecondsSinceEpochTest, RoundsToTheNearestSecond)
{
    struct Case {
        qint64 ms;
        qint64 seconds;
    };
    // Halves round away from zero: 1500 goes up to 2 and -1500 down to -2. The last row is a
    // present-day size, whose milliseconds need 64 bits.
    const Case cases[]
        = { { 0, 0 }, { 1499, 1 }, { 1500, 2 }, { 1501, 2 }, { -1500, -2 }, { 1700000000499, 1700000000 } };
    for (const Case &c : cases)
        EXPECT_EQ(secondsSinceEpoch(QDateTime::fromMSecsSinceEpoch(c.ms, Qt::UTC)), c.seconds) << c.ms;
}

TEST(CastToTypeTest, ConvertsOnlyBetweenTheNumericKinds)
{
    // 3.0 has no fraction to lose and becomes an integer; 3.5 would lose its half, so it keeps its
    // kind.
    EXPECT_TRUE(base::castToType<qint64>(Value(3.0)).isInt());
    EXPECT_EQ(base::castToType<qint64>(Value(3.0)).toInt(), 3);
    EXPECT_TRUE(base::castToType<qint64>(Value(3.5)).isDouble()) << "3.5 stays as it is";
    EXPECT_TRUE(base::castToType<double>(Value(3)).isDouble());
    // Null passes through both casts and does not turn into zero.
    EXPECT_TRUE(base::castToType<qint64>(Value()).isNull());
    EXPECT_TRUE(base::castToType<double>(Value()).isNull());
    // Text is not parsed, even when it spells a number.
    EXPECT_EQ(base::castToType<qint64>(Value(QStringLiteral("3"))), Value(QStringLiteral("3")));
}

TEST(ValueOrDefaultTest, AbsentAndEmptyTextsGiveTheDefault)
{
    EXPECT_EQ(base::valueOrDefault<QString>(std::nullopt, QStringLiteral("x")), QStringLiteral("x"));
    // The optional does hold a value here, but an empty text counts as absent all the same.
    EXPECT_EQ(base::valueOrDefault<QString>(QString(), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(base::valueOrDefault<QString>(QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("a"));
    EXPECT_EQ(base::valueOrDefault<int>(0, 5), 0) << "zero is a value";
    // The same rules apply to what a Value holds: null and empty text give way to the default,
    // while false is kept. The default may be of another kind, here a number for a text.
    EXPECT_EQ(base::valueOrDefault(Value(QString()), Value(1)), Value(1));
    EXPECT_EQ(base::valueOrDefault(Value(), Value(1)), Value(1));
    EXPECT_EQ(base::valueOrDefault(Value(false), Value(true)), Value(false));
}

TEST(WidgetUtilsTest, AWalkthroughNamesTheWidget)
{
    QWidget window;
    auto *child = new QWidget(&window);
    // The same call twice, without and then with a walkthrough as the last argument: the name is
    // set only in the second case.
    addWalkthrough(child, QStringLiteral("iconF6j0yd64"), nullptr);
    EXPECT_TRUE(child->objectName().isEmpty()) << "no walkthrough: unchanged";
    addWalkthrough(child, QStringLiteral("iconF6j0yd64"), &window);
    EXPECT_EQ(child->objectName(), QStringLiteral("iconF6j0yd64"));
}
