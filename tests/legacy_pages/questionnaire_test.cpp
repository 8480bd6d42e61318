/*
 * Drives the questionnaire pages the way a student would, on LegacyTest's router, fake clock and
 * fake devices: it taps and types, moves virtual time on, presses Continue or back, then reads the
 * location, the haptics, the app state and the preferences. A table holds what differs from route
 * to route and one test walks through it, while the other tests take up names, the field of study,
 * the language sheet and the university search. Typed text counts only once kDebounceMs has passed
 * without a key, so the clock has to be advanced after typing before Continue is tapped.
 */
#include "legacy_fixture.h"

#include <i18n/app_language.h>
#include <i18n/localizations.h>
#include <legacy_pages/option_card.h>
#include <legacy_pages/questionnaire_widget.h>
#include <sign_in/api/language_select_widget.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/buttons/ff_icon_button.h>

#include <QLineEdit>

namespace ivra::legacy::test {
namespace {

// One row per page: what the student does, what it leaves selected and stored, and where the
// page's two ways out lead.
struct RouteCase {
    // Bare route name: open() gets it with a leading slash, pushNamed() and questionnairePage()
    // get it as it is.
    const char *route;
    // Zero on the pages answered by typing or by the university row, where options() must not be
    // indexed.
    int options;
    // Tapped in this order, so a repeated index is a second tap on the same card.
    QList<int> taps; // option indexes; on "q1Copy" the university row
    // In ascending order whatever the order of the taps, since the test collects it by walking the
    // cards from first to last.
    QList<int> selected; // what stays selected
    // Null skips both the typing and the wait that follows it.
    const char *typed; // typed into the page's field before going on
    bool gated; // Continue waits for an answer
    const char *next; // where Continue leads
    bool fade;
    const char *stored; // the field of study after the taps; null: "Welcome" stays
    const char *back; // where the back control leads ("start": popped back)
};

// The taps tell the kinds of page apart. On ext3, 1, 1, 3, 4 leaves 1, 3 and 4: answers add up and
// a second tap does not clear one. On ext5, 1 then 2 leaves just 2: a new answer replaces the
// last. On ext4 nothing stays selected, and Continue is open from the start.
const RouteCase kRoutes[] = {
    { "extr2", 0, {}, {}, "Sam", true, "ext3", true, nullptr, "extra1" },
    { "extr2Copy", 0, {}, {}, "Sam", true, "introVID", true, nullptr, "welcomepage1Copy" },
    { "ext3", 5, { 1, 1, 3, 4 }, { 1, 3, 4 }, nullptr, true, "ext5", true, nullptr, "start" },
    { "ext4", 5, { 0, 2 }, {}, nullptr, false, "ext5", false, nullptr, "q2" },
    { "ext5", 4, { 1, 2 }, { 2 }, nullptr, true, "ext6", true, nullptr, "start" },
    { "ext6", 4, { 3 }, { 3 }, nullptr, true, "extr7", true, nullptr, "start" },
    { "extr7", 5, { 0, 4, 0 }, { 0, 4 }, nullptr, true, "extr8", true, nullptr, "start" },
    { "extr8", 4, { 0, 1 }, { 1 }, nullptr, true, "extr9", true, nullptr, "start" },
    { "extr9", 4, { 2 }, { 2 }, nullptr, true, "extra10", true, nullptr, "start" },
    { "q1", 4, { 3, 0 }, { 0 }, nullptr, true, "q2", true, nullptr, "extra1" },
    { "q1Copy", 0, { 0 }, { 0 }, "Crescent", true, "q2", true, nullptr, "extra10" },
    { "q2", 7, { 0, 1 }, { 1 }, nullptr, true, "q3", true, "Business", "q1" },
    { "q3", 5, { 4, 2 }, { 2 }, nullptr, true, "notificaiton", true, nullptr, "q2" },
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class QuestionnaireTest : public LegacyTest { };

// Takes each row through two visits: the first answers and goes on with Continue, the second
// starts afresh and leaves by the back control. All rows share one app state and one router, so
// whatever a row depends on is set again at its start.
TEST_F(QuestionnaireTest, EveryRouteAnswersGoesOnAndGoesBack)
{
    // The trace names the route in a failure message, as the rows share the same assertions.
    for (const RouteCase &c : kRoutes) {
        SCOPED_TRACE(c.route);
        const QString route = QString::fromLatin1(c.route);
        // A marker value: a page that does not store the field of study must leave it standing.
        // Without the reset, the "Business" stored by the q2 row would still be there when q3 is
        // checked.
        base::FFAppState::instance().setStudentsMajor(QStringLiteral("Welcome"));
        auto *page = open<QuestionnaireWidget>(u'/' + route);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->options().size(), c.options);
        EXPECT_FALSE(page->titleText().isEmpty());
        // Checked before any answer, so a gated page has to start closed and ext4 has to start
        // open.
        EXPECT_EQ(page->canContinue(), !c.gated);

        if (c.typed) {
            QTest::keyClicks(page->field(), QString::fromUtf8(c.typed));
            ui::test::advance(*clock, QuestionnaireWidget::kDebounceMs);
        }
        // The university row is asked for first because q1Copy has no option cards: its tap index
        // 0 would be out of range in options().
        for (int tap : c.taps) {
            if (page->universityRow())
                click(page->universityRow());
            else
                click(page->options()[tap]);
        }
        QList<int> selected;
        for (int i = 0; i < page->options().size(); ++i) {
            if (page->options()[i]->isSelected())
                selected << i;
        }
        // The row is reported as index 0, which cannot clash with a card because the page that has
        // the row has no cards.
        if (page->universityRow() && page->universityRow()->isSelected())
            selected << 0;
        EXPECT_EQ(selected, c.selected);
        EXPECT_TRUE(page->canContinue());
        EXPECT_EQ(base::FFAppState::instance().studentsMajor(), c.stored ? c.stored : "Welcome");

        // Drops what the taps above recorded, so the count below belongs to Continue alone.
        device->fakeHaptics().clear();
        click(page->continueButton());
        ui::test::advance(*clock, 500);
        EXPECT_EQ(path(), u'/' + QString::fromLatin1(c.next));
        EXPECT_EQ(cameWithFade(), c.fade);
        EXPECT_EQ(haptics(), route == u"ext4" ? 0u : 1u) << "Continue's haptic";

        // Back from a copy pushed over "start": a pop lands there, a push goes on.
        open<QWidget>(QStringLiteral("/start"));
        (void)router->pushNamed(route);
        // The push gets the same 500 ms as open() gives, as pushNamed() goes straight to the
        // router.
        ui::test::advance(*clock, 500);
        page = shown<QuestionnaireWidget>();
        ASSERT_TRUE(page);
        device->fakeHaptics().clear();
        click(page->backButton());
        ui::test::advance(*clock, 500);
        EXPECT_EQ(path(), u'/' + QString::fromLatin1(c.back));
        EXPECT_FALSE(cameWithFade());
        // The expected haptic is read from the page's own entry, so the table above has no column
        // for it.
        EXPECT_EQ(haptics(), questionnairePage(route)->backHaptic ? 1u : 0u);
    }
}

// Follows a name from the keys to the preferences and on to the next page's greeting, with the
// edge of the wait checked to the millisecond.
TEST_F(QuestionnaireTest, ANameOpensContinueTwoSecondsAfterTheLastKeyAndGreetsOnTheNextPage)
{
    auto *page = open<QuestionnaireWidget>(QStringLiteral("/extr2"));
    ASSERT_TRUE(page);
    QTest::keyClicks(page->field(), QStringLiteral("Sa"));
    // Most of a wait passes before the last key. Had the wait run from the first keys, it would be
    // over by the check below, 1500 + kDebounceMs - 1 ms after them.
    ui::test::advance(*clock, 1500);
    QTest::keyClicks(page->field(), QStringLiteral("m"));
    ui::test::advance(*clock, QuestionnaireWidget::kDebounceMs - 1);
    EXPECT_FALSE(page->canContinue()) << "each key starts the wait again";
    ui::test::advance(*clock, 1);
    EXPECT_TRUE(page->canContinue());

    // Selecting everything first empties the field with one key, so a single wait follows.
    page->field()->selectAll();
    QTest::keyClick(page->field(), Qt::Key_Backspace);
    ui::test::advance(*clock, QuestionnaireWidget::kDebounceMs);
    EXPECT_FALSE(page->canContinue()) << "an emptied field closes it again";
    QTest::keyClicks(page->field(), QStringLiteral("Sam"));
    ui::test::advance(*clock, QuestionnaireWidget::kDebounceMs);

    click(page->continueButton());
    ui::test::advance(*clock, 500);
    // Read from the preferences and not from the app state, to show that the name was stored. A
    // missing key becomes an empty string and fails the comparison.
    EXPECT_EQ(Preferences::instance().getString(QStringLiteral("ff_userName")).value_or(QString()), "Sam");
    auto *next = shown<QuestionnaireWidget>();
    ASSERT_TRUE(next);
    // U+2068 and U+2069 isolate the name's direction from the text around it, so a Latin name does
    // not disturb the order of a right-to-left sentence. The same page is read again after the
    // switch to Arabic, without being reopened.
    EXPECT_EQ(next->greetingText(), u"Welcome, \u2068Sam\u2069!"_qs);
    useLocale(QStringLiteral("ar"));
    EXPECT_EQ(next->greetingText(), u"مرحبا \u2068Sam\u2069!"_qs) << "the Latin name keeps its place";
}

// Three spaces are enough to open Continue, but going on with them must not overwrite the name
// already in the app state and the preferences.
TEST_F(QuestionnaireTest, ABlankNameLeavesTheStoredOneAlone)
{
    base::FFAppState::instance().setUserName(QStringLiteral("Lina"));
    auto *page = open<QuestionnaireWidget>(QStringLiteral("/extr2"));
    ASSERT_TRUE(page);
    QTest::keyClicks(page->field(), QStringLiteral("   "));
    ui::test::advance(*clock, QuestionnaireWidget::kDebounceMs);
    ASSERT_TRUE(page->canContinue());
    click(page->continueButton());
    ui::test::advance(*clock, 500);
    EXPECT_EQ(base::FFAppState::instance().userName(), QStringLiteral("Lina"));
    EXPECT_EQ(Preferences::instance().getString(QStringLiteral("ff_userName")), QStringLiteral("Lina"));
    auto *next = shown<QuestionnaireWidget>();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->greetingText(), u"Welcome, \u2068Lina\u2069!"_qs);
}

// A stored name of spaces alone is treated as no name: the greeting drops it together with its
// separator and isolates.
TEST_F(QuestionnaireTest, WithoutANameTheGreetingLeavesItOut)
{
    base::FFAppState::instance().setUserName(QStringLiteral("  "));
    auto *page = open<QuestionnaireWidget>(QStringLiteral("/ext3"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->greetingText(), "Welcome!");
    useLocale(QStringLiteral("ar"));
    EXPECT_EQ(page->greetingText(), u"مرحبا!"_qs);
}

// A listed option stores its value at the tap. Index 6, Others, first stores the still empty field
// and takes the typed text once Continue is pressed.
TEST_F(QuestionnaireTest, OthersStoresTheFieldOfStudyAsTypedWhenTheStudentGoesOn)
{
    auto *page = open<QuestionnaireWidget>(QStringLiteral("/q2"));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->field()->isVisibleTo(page)) << "hidden until Others is chosen";
    click(page->options()[5]);
    EXPECT_EQ(base::FFAppState::instance().studentsMajor(), "computer science");
    click(page->options()[6]);
    EXPECT_TRUE(page->field()->isVisibleTo(page));
    EXPECT_EQ(base::FFAppState::instance().studentsMajor(), "") << "the field's text at the tap";
    QTest::keyClicks(page->field(), QStringLiteral("Marine biology"));
    ui::test::advance(*clock, QuestionnaireWidget::kDebounceMs);
    click(page->continueButton());
    ui::test::advance(*clock, 500);
    EXPECT_EQ(path(), "/q3");
    EXPECT_EQ(base::FFAppState::instance().studentsMajor(), "Marine biology");
    EXPECT_EQ(
        Preferences::instance().getString(QStringLiteral("ff_studentsMajor")).value_or(QString()), "Marine biology");
}

TEST_F(QuestionnaireTest, TheLanguageSheetRetranslatesTheOpenPage)
{
    // Hands the language picked in the sheet to useLocale(), which is how the tests switch
    // languages.
    i18n::registerAppLanguageHandler(router, [](const QString &language) { useLocale(language); });
    auto *page = open<QuestionnaireWidget>(QStringLiteral("/q1Copy"));
    ASSERT_TRUE(page);
    // Kept from before the switch: comparing with getText() alone would also pass if the language
    // had never changed.
    const QString englishTitle = i18n::FFLocalizations::of().getText(QStringLiteral("vwbrlt5m"));
    EXPECT_EQ(page->titleText(), englishTitle);
    device->fakeHaptics().clear();
    click(page->languageButton());
    ui::test::advance(*clock, 500);
    EXPECT_EQ(haptics(), 1u);
    auto *sheet = window.findChild<sign_in::LanguageselectWidget *>();
    ASSERT_TRUE(sheet);
    (void)sheet->pick(QStringLiteral("ar"));
    // Gives the sheet time to close and be destroyed, as the next check expects it gone from the
    // window's object tree.
    ui::test::advance(*clock, 2000);
    EXPECT_FALSE(window.findChild<sign_in::LanguageselectWidget *>());
    EXPECT_EQ(page->titleText(), i18n::FFLocalizations::of().getText(QStringLiteral("vwbrlt5m")));
    EXPECT_NE(page->titleText(), englishTitle);
    EXPECT_EQ(page->universityRow()->text(), i18n::FFLocalizations::of().getText(QStringLiteral("fcqgi88v")));
    EXPECT_EQ(page->continueButton()->text(), i18n::FFLocalizations::of().getText(QStringLiteral("rhs56arf")));
}

// Typing a text that matches nothing leaves the university row visible, and the clear button
// empties the field with one haptic.
TEST_F(QuestionnaireTest, TheUniversitySearchOnlyWaitsAndClears)
{
    auto *page = open<QuestionnaireWidget>(QStringLiteral("/q1Copy"));
    ASSERT_TRUE(page);
    QTest::keyClicks(page->field(), QStringLiteral("zzz"));
    ui::test::advance(*clock, QuestionnaireWidget::kDebounceMs);
    EXPECT_TRUE(page->universityRow()->isVisibleTo(page)) << "nothing is filtered";
    device->fakeHaptics().clear();
    // The clear button is found by elimination: of the page's icon buttons, it is the one left
    // after back and language are taken out.
    QList<kit::FlutterFlowIconButton *> buttons = page->findChildren<kit::FlutterFlowIconButton *>();
    buttons.removeAll(page->backButton());
    buttons.removeAll(page->languageButton());
    ASSERT_EQ(buttons.size(), 1);
    click(buttons.first());
    ui::test::advance(*clock, 100);
    EXPECT_TRUE(page->field()->text().isEmpty());
    EXPECT_EQ(haptics(), 1u);
}

} // namespace
} // namespace ivra::legacy::test
