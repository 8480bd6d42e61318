/*
 * Checks the pieces that make up the JSON handed to the home widgets, and then the JSON itself.
 * Texts and weekday labels depend on the language, names and card fields are cleaned and cut to a
 * length, and cards are picked from flashcard sets built here without a store. The final test
 * fixes the order of the members. The app language is shared state, so the test that changes it
 * has a fixture to put English back.
 */
#include "../home_fixture.h"

#include <home/engine/widget_cards.h>
#include <home/engine/widget_payload.h>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::home;
using namespace ivra::home::test;

namespace {

class WidgetTextsTest : public ::testing::Test {
protected:
    // The last row leaves Spanish loaded, which later tests in the same run would otherwise
    // inherit.
    void TearDown() override { i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en"))); }
};

// A flashcard set as read from the store.
backend::FlashcardsRecord set(const QString &id, const QString &details, const QString &subject = {})
{
    ValueMap data { { QStringLiteral("fullCardDetails"), details } };
    // Null and empty differ here: the default argument adds no subject field, while "" would add
    // an empty one.
    if (!subject.isNull())
        data.insert(QStringLiteral("subject"), subject);
    // No store is needed, as the record is built from the data given. The last part of the path
    // becomes the id that the cards carry.
    const auto record = backend::FlashcardsRecord::fromSnapshot(
        { firebase::DocumentRef(nullptr, QStringLiteral("flashcards/") + id), true, data });
    EXPECT_TRUE(record.ok());
    return *record;
}

// "Questions [q0] [q1] ... Answers {a0} {a1} ..." with n cards named by prefix and index.
QString details(const QString &prefix, int n, const QString &extra = {})
{
    QString questions = extra + QStringLiteral("Questions ");
    QString answers = QStringLiteral(" Answers ");
    for (int i = 0; i < n; ++i) {
        questions += QStringLiteral("[%1 q%2] ").arg(prefix).arg(i);
        answers += QStringLiteral("{%1 a%2} ").arg(prefix).arg(i);
    }
    return questions + answers;
}

QStringList questions(const std::vector<WidgetCard> &cards)
{
    QStringList out;
    for (const WidgetCard &card : cards)
        out << card.q;
    return out;
}

TEST_F(WidgetTextsTest, TextsFollowTheTableInTheAppLanguage)
{
    // Comparing lists checks the order too, so a new text must be added here at its exact place.
    EXPECT_EQ(widgetTextKeys(),
        QStringList({ "streak", "unit", "unit1", "kept", "kept2", "keep", "evening", "start", "keptShort", "keepShort",
            "startShort", "hi", "hi0", "solve", "record", "cards", "tutor", "card", "reveal", "noCards", "make", "snap",
            "snap2", "signIn" }));
    const struct {
        const char *locale;
        const char *key;
        const char *text;
    } cases[] = {
        { "en", "streak", "Study streak" },
        { "ar", "streak", "سلسلة المذاكرة" },
        { "fr", "kept", "C’est fait pour aujourd’hui ✓" },
        { "zh_Hant", "hi", "嗨，{n} 👋" },
        { "tr", "signIn", "IvraAI’a giriş yap" },
        { "de", "evening", "Endet um Mitternacht – halte sie am Leben!" },
        { "hi", "noCards", "अपने नोट्स को फ्लैशकार्ड में बदलें" },
        { "es", "unknownKey", "" },
    };
    for (const auto &c : cases) {
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QString::fromUtf8(c.locale)));
        // Placeholders such as {n} come back unfilled, and an unknown key gives an empty text.
        EXPECT_EQ(IvraHomeWidgets::text(QString::fromUtf8(c.key)), QString::fromUtf8(c.text)) << c.locale;
        const ValueMap texts = widgetTexts();
        EXPECT_EQ(texts.keys(), widgetTextKeys());
        EXPECT_EQ(texts.value(QStringLiteral("streak")), Value(IvraHomeWidgets::text(QStringLiteral("streak"))));
    }
}

// Labels run from Monday to Sunday. They are split by visible character, not by code unit, as
// Hindi needs several code units for one label.
TEST(WidgetPayloadTest, WeekdaysSplitIntoSevenGraphemesOrFallBack)
{
    const QStringList english { "M", "T", "W", "T", "F", "S", "S" };
    const struct {
        const char *lang;
        QStringList labels;
    } languages[] = {
        { "en", english },
        { "tr", { "P", "S", "Ç", "P", "C", "C", "P" } },
        { "zh", { "一", "二", "三", "四", "五", "六", "日" } },
        { "ar", { "ن", "ث", "ر", "خ", "ج", "س", "ح" } },
        { "de", { "M", "D", "M", "D", "F", "S", "S" } },
        { "hi", { "सो", "मं", "बु", "गु", "शु", "श", "र" } },
        { "xx", english },
    };
    for (const auto &l : languages)
        EXPECT_EQ(_weekdays(QString::fromUtf8(l.lang)), l.labels) << l.lang;

    // A letter with a combining accent is one label of two code units.
    EXPECT_EQ(weekdayLabels(QStringLiteral("E\u0301TWTFSS")).first(), QStringLiteral("E\u0301"));
    // Five or eight labels are not filled up or cut: the whole English list is used instead.
    EXPECT_EQ(weekdayLabels(QStringLiteral("MTWTF")), english);
    EXPECT_EQ(weekdayLabels(QStringLiteral("MTWTFSSX")), english);
    EXPECT_EQ(weekdayLabels({}), english);
}

// The limit is 14 UTF-16 units, and an emoji takes two. After 13 letters it would end at 15, so it
// is dropped whole; after 12 it ends at 14 and stays. No-break and ideographic spaces separate
// words as well.
TEST(WidgetPayloadTest, FirstNameIsTheFirstWordCutWithoutSplittingAPair)
{
    const struct {
        QString source;
        QString name;
    } cases[] = {
        { "  Lina   Haddad ", "Lina" },
        { "\u00a0Nour\u3000Ali", "Nour" },
        { "", "" },
        { "   ", "" },
        { "Konstantinopolous Papadakis", "Konstantinopol" },
        { "ABCDEFGHIJKLM😀xyz", "ABCDEFGHIJKLM" },
        { "ABCDEFGHIJKL😀xyz", "ABCDEFGHIJKL😀" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(_firstName(c.source), c.name) << c.source.toStdString();
}

TEST(WidgetPayloadTest, DayIsTheLocalDateOfTheVisit)
{
    const ScopedTimeZone newYork("America/New_York");
    EXPECT_EQ(_day(std::nullopt), QString());
    // 04:30 UTC on 8 March.
    const QDateTime lateEvening = local(2026, 3, 7, 23, 30);
    // Makes sure the chosen time really falls on another date in UTC; otherwise the checks below
    // would prove nothing.
    EXPECT_EQ(lateEvening.toUTC().date(), QDate(2026, 3, 8));
    EXPECT_EQ(_day(lateEvening), QStringLiteral("2026-03-07"));
    // The same moment given in UTC must still yield the local date.
    EXPECT_EQ(_day(lateEvening.toUTC()), QStringLiteral("2026-03-07"));
    // Month and day are padded to two digits, the year is not padded to four.
    EXPECT_EQ(_day(local(999, 1, 2, 12, 0)), QStringLiteral("999-01-02"));
}

// The limit includes the ellipsis, so a text that is too long keeps at most max - 1 units. "ab😀d"
// has five units for a limit of 4; a cut after three would split the emoji, so "ab…" is left. A
// text of exactly the limit is not changed.
TEST(WidgetPayloadTest, CleanLeavesPlainTextCutBelowTheLimit)
{
    // The two spaces become one, and the cut after 139 units ends on that space. It is trimmed
    // before the ellipsis, which leaves 138 letters.
    const QString answer300 = QString(138, u'a') + QStringLiteral("  ") + QString(160, u'b');
    const struct {
        QString text;
        int max;
        QString clean;
    } cases[] = {
        { "  **Bold**  text\n\n here ", 170, "Bold text here" },
        { "# Title `code` __x__", 170, "Title code x" },
        { "**", 170, "" },
        { "$x^2$", 170, "x²" },
        { answer300, 140, QString(138, u'a') + QStringLiteral("…") },
        { QString(300, u'c'), 140, QString(139, u'c') + QStringLiteral("…") },
        { "exactly 14 cut", 14, "exactly 14 cut" },
        { "ab😀d", 4, "ab…" },
        { "abc😀", 5, "abc😀" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(_clean(c.text, c.max), c.clean) << c.text.toStdString();
}

// A set gives at most four cards, spread evenly: with 10 cards the steps of 2.5, rounded down, are
// 0, 2, 5 and 7. The first three sets give 4 + 2 + 4 = 10, so only two places remain for the last
// one.
TEST(WidgetPayloadTest, CardsSpreadOverEachSetNewestFirstUpToTwelve)
{
    // 10 cards give the items at 0, 2, 5 and 7; 2 and 4 give all of theirs.
    const auto cards = cardsFromSets({ set("ten", details("T", 10)), set("two", details("W", 2), "Physics"),
        set("four", details("F", 4)), set("more", details("M", 4)) });
    EXPECT_EQ(questions(cards),
        QStringList(
            { "T q0", "T q2", "T q5", "T q7", "W q0", "W q1", "F q0", "F q1", "F q2", "F q3", "M q0", "M q1" }));
    EXPECT_EQ(cards[0], (WidgetCard { "T q0", "T a0", "", "ten" }));
    // Index 4 is the first card of the second set, the only one here with a subject.
    EXPECT_EQ(cards[4].s, QStringLiteral("Physics"));

    // Three sets of four fill the list; a fourth contributes nothing.
    const auto full = cardsFromSets(
        { set("a", details("A", 4)), set("b", details("B", 4)), set("c", details("C", 4)), set("d", details("D", 4)) });
    EXPECT_EQ(full.size(), 12u);
    EXPECT_EQ(full.back().id, QStringLiteral("c"));
}

TEST(WidgetPayloadTest, CardsSkipEmptyQuestionsAndCleanEveryField)
{
    const QString longAnswer = QString(300, u'x');
    // The first question is empty once cleaned, so its card goes together with the answer
    // "nothing", and the second question keeps its own answer. No subject field is given, so the
    // subject comes from the text.
    const QString text
        = QStringLiteral("Subject: **Organic Chemistry and Biochemistry**\nQuestions [**] [What is $H_2O$?] "
                         "Answers {nothing} {")
        + longAnswer + u'}';
    const auto cards = cardsFromSets({ set("s1", text), set("empty", QStringLiteral("no cards here")) });
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].q, QStringLiteral("What is H₂O?"));
    EXPECT_EQ(cards[0].a, QString(139, u'x') + QStringLiteral("…"));
    // Subjects have a shorter limit than answers: 25 characters and the ellipsis make 26.
    EXPECT_EQ(cards[0].s, QStringLiteral("Organic Chemistry and Bio…"));
    EXPECT_EQ(cards[0].id, QStringLiteral("s1"));
}

// The JSON is compared as text, so a change in member order fails even when the values are the
// same. Fields not set here show their defaults, such as signedIn true and goal 0.
TEST(WidgetPayloadTest, PayloadMembersComeInTheWidgetProgramsOrder)
{
    WidgetPayloadFields fields;
    fields.lang = QStringLiteral("en");
    fields.streak = 6;
    fields.cards = { { "q", "a", "s", "id" } };
    fields.weekdays = _weekdays(QStringLiteral("en"));
    fields.texts = ValueMap { { QStringLiteral("streak"), QStringLiteral("Study streak") } };
    fields.updatedMs = 1772944200000;
    EXPECT_EQ(Value(buildWidgetPayload(fields)).toJsonText(),
        QStringLiteral(R"({"v":1,"signedIn":true,"lang":"en","rtl":false,"name":"","streak":6,"lastVisit":"",)"
                       R"("done":0,"goal":0,"cards":[{"q":"q","a":"a","s":"s","id":"id"}],)"
                       R"("wd":["M","T","W","T","F","S","S"],"t":{"streak":"Study streak"},"updated":1772944200000})"));
    // Signed out, the members about the user, such as name, streak and cards, do not appear
    // between rtl and wd. The comparison stops where the texts begin, so it does not depend on
    // their wording.
    EXPECT_TRUE(
        Value(signedOutWidgetPayload())
            .toJsonText()
            .startsWith(QStringLiteral(
                R"({"v":1,"signedIn":false,"lang":"en","rtl":false,"wd":["M","T","W","T","F","S","S"],"t":{)")));
}

} // namespace
