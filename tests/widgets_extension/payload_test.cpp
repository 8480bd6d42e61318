/*
 * Checks the way from stored JSON to the values a widget shows. A test puts JSON in place with
 * store() and reads it with IvraPayload::load(), or hands bytes straight to IvraPayload::decode();
 * both give an empty optional when the input is refused. Decoded payloads then go to IvraText for
 * wording and to ivraCardFor for the current card. QLocale::setDefault changes the whole process,
 * so expected wording depends on the last call before the check.
 */
#include "widgets_fixture.h"

#include <model/card_choice.h>
#include <model/link.h>
#include <model/texts.h>

#include <QUrlQuery>

using namespace ivra::widgets;
using namespace ivra::widgets::test;

namespace {

using PayloadTest = WidgetsTest;

// Builds a signed-in payload whose cards are numbered from 0, so a card's q tells its index: n = 2
// gives q0 with set0 and q1 with set1. For n = 0 the join is empty and the text holds a valid
// empty list, not a missing one.
QString cardsJson(int n)
{
    QStringList cards;
    for (int i = 0; i < n; ++i)
        cards << QStringLiteral(R"({"q":"q%1","id":"set%1"})").arg(i);
    return QStringLiteral(R"({"signedIn":true,"cards":[%1]})").arg(cards.join(u','));
}

} // namespace

TEST_F(PayloadTest, StoredPayloadDecodesEveryMember)
{
    EXPECT_EQ(IvraPayload::load(), std::nullopt) << "nothing stored yet";
    // The second card has only q, so its other three members must come back as absent and not as
    // empty texts.
    store(QStringLiteral(R"({"v":1,"signedIn":true,"lang":"ar","rtl":true,"name":"Sam","streak":4,)"
                         R"("lastVisit":"2026-03-07","done":2,"goal":5,"cards":[{"q":"Q","a":"A","s":"S","id":"x"},)"
                         R"({"q":"only"}],"wd":["a","b","c","d","e","f","g"],"t":{"hi":"هلا {n}"},"updated":17})"));
    const std::optional<IvraPayload> payload = IvraPayload::load();
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->v, 1);
    EXPECT_EQ(payload->signedIn, true);
    EXPECT_EQ(payload->lang, QStringLiteral("ar"));
    EXPECT_EQ(payload->rtl, true);
    EXPECT_EQ(payload->name, QStringLiteral("Sam"));
    EXPECT_EQ(payload->streak, 4);
    EXPECT_EQ(payload->lastVisit, QStringLiteral("2026-03-07"));
    EXPECT_EQ(payload->done, 2);
    EXPECT_EQ(payload->goal, 5);
    // ASSERT ends the test here, since dereferencing an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(payload->cards);
    EXPECT_EQ(*payload->cards,
        (QList<IvraCard> { { "Q", QString("A"), QString("S"), QString("x") }, { "only", {}, {}, {} } }));
    EXPECT_EQ(payload->wd->size(), 7);
    EXPECT_EQ(payload->t->value("hi"), QStringLiteral("هلا {n}"));
    // Encoding gives the same payload back, without the member the program does not know.
    EXPECT_EQ(IvraPayload::decode(payload->encode().toJsonText().toUtf8()), payload);
    EXPECT_FALSE(payload->encode().toMap().contains("updated"));
}

TEST_F(PayloadTest, DecodingIsStrict)
{
    struct Case {
        const char *why;
        const char *json;
        bool decodes;
    };
    // One member of the wrong JSON type refuses the whole payload; nothing is converted, so 1 is
    // no bool and "4" is no number. A null counts as absent and an unknown member is skipped.
    // Numbers are judged by value and not by spelling: 3.0 is the whole number 3, while 3.5 is
    // refused.
    const Case cases[] = {
        { "signed-out payload", R"({"v":1,"signedIn":false})", true },
        { "null is absent", R"({"signedIn":true,"streak":null})", true },
        { "whole number with a fraction part", R"({"streak":3.0})", true },
        { "unknown member", R"({"updated":12,"other":"x"})", true },
        { "empty texts", R"({"t":{}})", true },
        { "streak as text", R"({"streak":"4"})", false },
        { "fractional streak", R"({"streak":3.5})", false },
        { "version as bool", R"({"v":true})", false },
        { "signedIn as number", R"({"signedIn":1})", false },
        { "signedIn as text", R"({"signedIn":"true"})", false },
        { "rtl as text", R"({"rtl":"yes"})", false },
        { "name as number", R"({"name":7})", false },
        { "lastVisit as number", R"({"lastVisit":20260307})", false },
        { "done as list", R"({"done":[]})", false },
        { "goal as object", R"({"goal":{}})", false },
        { "lang as bool", R"({"lang":false})", false },
        { "number in wd", R"({"wd":["M",2,"W","T","F","S","S"]})", false },
        { "wd as text", R"({"wd":"MTWTFSS"})", false },
        { "non-text in t", R"({"t":{"hi":"x","unit":3}})", false },
        { "t as list", R"({"t":["x"]})", false },
        { "card without q", R"({"cards":[{"a":"A"}]})", false },
        { "card with numeric q", R"({"cards":[{"q":5}]})", false },
        { "card with numeric id", R"({"cards":[{"q":"Q","id":5}]})", false },
        { "card that is a text", R"({"cards":["Q"]})", false },
        { "cards as object", R"({"cards":{"q":"Q"}})", false },
        { "top level list", R"([{"v":1}])", false },
        { "top level text", R"("ivra")", false },
        { "not JSON", R"({"v":1)", false },
        { "empty text", "", false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(IvraPayload::decode(QByteArray(c.json)).has_value(), c.decodes) << c.why;

    // One bad card spoils eleven good ones.
    QString twelve = cardsJson(11);
    // The closing "]}" occurs once in this text, because a card ends in a quote and a brace, so
    // the replace adds exactly one card. That makes twelve, still within the number of cards kept,
    // so the bad one is not simply cut off.
    twelve.replace(QStringLiteral("]}"), QStringLiteral(R"(,{"a":"no question"}]})"));
    store(twelve);
    EXPECT_EQ(IvraPayload::load(), std::nullopt);
    store(cardsJson(11));
    EXPECT_EQ(IvraPayload::load()->cards->size(), 11);

    const std::optional<IvraPayload> signedOut = IvraPayload::decode(R"({"v":1,"signedIn":false})");
    EXPECT_EQ(signedOut, (IvraPayload { .v = 1, .signedIn = false }));
}

TEST_F(PayloadTest, EveryTextAndListIsCutWhereItIsRead)
{
    const QString huge(60000, u'n');
    QStringList many;
    QStringList texts;
    // Only the first entry carries the huge text; the others are empty, which still makes valid
    // cards. One file of roughly 0.7 million characters thus meets the limits on length and on
    // count, and stays below the size refused at the end of the test.
    for (int i = 0; i < 5000; ++i) {
        many << QStringLiteral(R"({"q":"%1","a":"%1","s":"%1","id":"%1"})").arg(i == 0 ? huge : QString());
        texts << QStringLiteral(R"("k%1":"%2")").arg(i).arg(i == 0 ? huge : QString());
    }
    store(QStringLiteral(R"({"name":"%1","lang":"%1","lastVisit":"%1","cards":[%2],"wd":[%3],"t":{%4}})")
              .arg(huge, many.join(u','), QStringList(5000, QStringLiteral(R"("w")")).join(u','), texts.join(u',')));
    const std::optional<IvraPayload> payload = IvraPayload::load();
    ASSERT_TRUE(payload);
    EXPECT_LE(payload->name->size(), 64);
    EXPECT_LE(payload->lang->size(), 32);
    EXPECT_LE(payload->lastVisit->size(), 32);
    ASSERT_EQ(payload->cards->size(), 12);
    const IvraCard &first = payload->cards->front();
    // The limit is on the four texts of a card together, 240000 characters going in, and not on
    // each of them.
    EXPECT_LE(first.q.size() + first.a->size() + first.s->size() + first.id->size(), 2048);
    EXPECT_EQ(payload->wd->size(), 7);
    EXPECT_LE(payload->t->size(), 64);
    // QMap sorts by key, so first() is k0, the entry with the long text, as long as the cut keeps
    // it.
    EXPECT_LE(payload->t->first().size(), 256);

    // A file beyond any payload is not read at all.
    store(QStringLiteral(R"({"name":"%1"})").arg(QString(2 * 1024 * 1024, u'n')));
    EXPECT_EQ(IvraPayload::load(), std::nullopt);
}

TEST_F(PayloadTest, TextsComeFromThePayloadThenTheProgramThenEnglish)
{
    IvraPayload payload;
    payload.t = QMap<QString, QString> { { "hi", "" }, { "solve", "حل سؤال" } };
    const IvraText sent { payload };
    EXPECT_EQ(sent.text("solve"), QStringLiteral("حل سؤال"));
    EXPECT_EQ(sent.text("hi"), QStringLiteral("Hi {n} 👋")) << "an empty text falls back";
    EXPECT_EQ(sent.text("record"), QStringLiteral("Record"));
    // A key found nowhere comes back as itself and not as an empty text.
    EXPECT_EQ(sent.text("no_such_key"), QStringLiteral("no_such_key"));
    EXPECT_EQ(IvraText {}.text("sample_q"), QStringLiteral("What does the mitochondria do in a cell?"));
    // Adding or removing a default text means changing this count too.
    EXPECT_EQ(ivraDefaultTexts().size(), 26);

    // An empty "t" and no payload read the program's own table in the device language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    payload.t = QMap<QString, QString> {};
    EXPECT_EQ(IvraText { payload }.text("streak"), QStringLiteral("Lernserie"));
    EXPECT_EQ(IvraText {}.text("unit1"), QStringLiteral("Tag"));
    EXPECT_EQ(ivraLocalizedString("w_card_name", {}), QStringLiteral("Karteikarte"));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(IvraText {}.text("unit1"), QStringLiteral("day")) << "a language without a table reads English";
    // So do the menu and the widgets' names, also in the C locale of LANG=C.UTF-8.
    for (const QLocale &device : { QLocale(QLocale::Japanese, QLocale::Japan), QLocale::c() }) {
        QLocale::setDefault(device);
        // The second argument is the key itself, which differs from the English text, so getting
        // it back would fail the check.
        EXPECT_EQ(ivraLocalizedString("menu_add", "menu_add"), QStringLiteral("Add a widget"));
        EXPECT_EQ(ivraLocalizedString("w_streak_name", "w_streak_name"), QStringLiteral("Study streak"));
    }
}

TEST_F(PayloadTest, SampleShowsTheDayOfItsDate)
{
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // Half an hour before midnight, a slip to a time zone further east would turn the day into
    // 2026-03-08.
    const QDateTime date(QDate(2026, 3, 7), QTime(23, 30));
    const IvraPayload sample = IvraPayload::sample(date);
    EXPECT_EQ(sample.lastVisit, QStringLiteral("2026-03-07")) << "Western digits in any language";
    EXPECT_EQ(sample.streak, 12);
    EXPECT_EQ(sample.signedIn, true);
    EXPECT_EQ(sample.done, 1);
    EXPECT_EQ(sample.goal, 4);
    ASSERT_EQ(sample.cards->size(), 1);
    EXPECT_EQ(sample.cards->at(0).s, QStringLiteral("أحياء"));
    EXPECT_EQ(sample.cards->at(0).id, std::nullopt);
    EXPECT_FALSE(sample.t || sample.wd || sample.rtl || sample.name || sample.lang);
}

// A slot is 10800 seconds long and the card index is the slot number modulo the number of cards:
// with five cards slot 12 gives 2 and slot 15 gives 0. For the time before the epoch, -64801 /
// 10800 truncates to -6, -6 % 5 is -1 in C++, and adding 5 gives index 4. Rounding down would give
// slot -7 and card q3 instead.
TEST_F(PayloadTest, CardsTurnEveryThreeHoursFromTheEpoch)
{
    const std::optional<IvraPayload> five = IvraPayload::decode(cardsJson(5).toUtf8());
    const auto slot = [](qint64 n) { return QDateTime::fromSecsSinceEpoch(n * 10800 + 5, Qt::UTC); };
    EXPECT_EQ(ivraCardFor(five, slot(12))->q, QStringLiteral("q2"));
    EXPECT_EQ(ivraCardFor(five, slot(13))->q, QStringLiteral("q3"));
    EXPECT_EQ(ivraCardFor(five, slot(15))->q, QStringLiteral("q0"));
    // Before the epoch the slot truncates toward zero and the index stays in range.
    EXPECT_EQ(ivraCardFor(five, QDateTime::fromSecsSinceEpoch(-10800 * 6 - 1, Qt::UTC))->q, QStringLiteral("q4"));
    const std::optional<IvraPayload> one = IvraPayload::decode(cardsJson(1).toUtf8());
    for (qint64 n : { 0, 1, 7, 4000 })
        EXPECT_EQ(ivraCardFor(one, slot(n))->q, QStringLiteral("q0"));
    // An empty list, an absent list and no payload at all give no card; the empty list needs its
    // own check, since a modulo by zero is undefined.
    EXPECT_EQ(ivraCardFor(IvraPayload::decode(cardsJson(0).toUtf8()), slot(1)), std::nullopt);
    EXPECT_EQ(ivraCardFor(IvraPayload {}, slot(1)), std::nullopt);
    EXPECT_EQ(ivraCardFor(std::nullopt, slot(1)), std::nullopt);
}

TEST_F(PayloadTest, LinksCarryTheActionAndANonEmptyId)
{
    struct Case {
        QString action;
        std::optional<QString> id;
        const char *url;
    };
    // An empty id is left out just like an absent one, so no link ends in a bare "id=".
    const Case cases[] = {
        { "home", std::nullopt, "ivraai://widgets/w?a=home" },
        { "cards", QString(), "ivraai://widgets/w?a=cards" },
        { "cards", QString("set_1-A"), "ivraai://widgets/w?a=cards&id=set_1-A" },
        { "newcards", std::nullopt, "ivraai://widgets/w?a=newcards" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ivraLink(c.action, c.id).toString(), QString::fromLatin1(c.url));
    // An id cannot add query items of its own.
    const QUrlQuery query(ivraLink("cards", QString("x&a=home")));
    // Put in unescaped, the id would add a second a, and this list would hold both cards and home.
    EXPECT_EQ(query.allQueryItemValues("a"), QStringList { "cards" });
    // FullyDecoded is needed to compare with the raw id, because the ampersand travels in its
    // escaped form.
    EXPECT_EQ(query.queryItemValue("id", QUrl::FullyDecoded), QStringLiteral("x&a=home"));
}
