/*
 * Drives the settings page and its sheets through the fixture's router, with fake device services
 * and a virtual clock. Most sheet tests follow one path: open the page signed in, keep the task
 * the page returns, settle, act on the sheet, settle again and require the task to be ready.
 * Simpler ones build the page or its profile card alone and read the labels. Name, language and
 * layout direction live in process-wide objects, so they are set before the widget that reads them
 * is built. Tests that loop over signed-in cases end each pass with removeAccount(), which drops
 * the router and the account before the next one.
 */
#include "settings_fixture.h"

#include <home/widgets_sheet/widgets_sheet.h>

#include <account/account_texts.h>
#include <account/edit_name_sheet.h>
#include <account/profile_card.h>
#include <account/settings_actions.h>
#include <i18n/app_language.h>
#include <i18n/localizations.h>
#include <sign_in/api/language_select_widget.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/one_line_label.h>
#include <ui_kit/sheets/sheet_tile.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace ivra::account::test {
namespace {

TEST_F(SettingsTest, ProfileShowsTheTrimmedNameOrStudent)
{
    // The initial is taken from the trimmed name and upper-cased: "  lina haddad " gives "L", not
    // a space or "l". A name of spaces counts as empty, so both fall back to "Student" and "S".
    // The Arabic letter has no upper case and stays as it is.
    const struct {
        QString stored;
        QString shown;
        QString initial;
    } cases[] = {
        { "", "Student", "S" },
        { "   ", "Student", "S" },
        { "  lina haddad ", "lina haddad", "L" },
        { QString::fromUtf16(u"ليلى"), QString::fromUtf16(u"ليلى"), QString::fromUtf16(u"ل") },
    };
    for (const auto &c : cases) {
        base::FFAppState::instance().setUserName(c.stored);
        // Built after the name is set, one page for each case, so the result does not depend on a
        // live page noticing the change.
        AccountsettingWidget page(app::accountServices());
        EXPECT_EQ(page.profileCard()->name(), c.shown) << c.stored.toStdString();
        EXPECT_EQ(page.profileCard()->initial(), c.initial) << c.stored.toStdString();
    }
}

// The address is one line however narrow the card: cut at its end, never broken at its dots, at
// the card's start edge in either direction.
TEST_F(SettingsTest, ProfileAddressStaysOnOneLine)
{
    const QString address = QStringLiteral("sara.haddad.student@university-example.edu");
    // The same address is used at each width: at 330 it must be shortened, at 700 it must fit
    // whole.
    const struct {
        const char *name;
        int width;
        Qt::LayoutDirection direction;
        bool cut;
    } cases[] = {
        { "narrow", 330, Qt::LeftToRight, true },
        { "narrow, right to left", 330, Qt::RightToLeft, true },
        { "wide", 700, Qt::LeftToRight, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the card is made, so the card is laid out in this direction from the start.
        QGuiApplication::setLayoutDirection(c.direction);
        ProfileCard card(
            nullptr, QStringLiteral("Sara"), address, [] {}, nullptr);
        // The card has no parent layout and is never shown, so it is sized by hand. The grab()
        // that follows forces layout and painting; label geometry read before it could be stale.
        card.resize(c.width, card.sizeHint().height());
        (void)card.grab();
        const QLabel *label = nullptr;
        // The address label is known by its first eight characters, "sara.had", so it is found
        // even when its end is cut. Zero-width spaces are dropped first, as they could stand
        // between those characters. The name label "Sara" is too short to match.
        for (const QLabel *shown : card.findChildren<QLabel *>())
            if (QString(shown->text()).remove(QChar(0x200B)).startsWith(address.left(8)))
                label = shown;
        ASSERT_TRUE(label);
        const QFontMetricsF metrics(label->font());
        // Two lines would need at least twice the line spacing; anything less leaves room for
        // padding but not for a second line.
        EXPECT_LT(label->height(), 2 * metrics.lineSpacing()) << "one line";
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
        const QRect box(label->mapTo(&card, QPoint()), label->size());
        EXPECT_TRUE(card.rect().contains(box));
        // The cut must be in the label's own text, not just in how it is painted. The tooltip then
        // carries the whole address, and stays empty when nothing is hidden.
        EXPECT_EQ(label->text() != address, c.cut);
        EXPECT_EQ(label->toolTip(), c.cut ? address : QString());
        // The distance from the edge where reading starts. QRect::right() is the last pixel
        // inside, hence the 1: in a card 330 wide, a label whose right() is 309 lies 330 - 1 - 309
        // = 20 from the right edge.
        const int start = c.direction == Qt::RightToLeft ? card.width() - 1 - box.right() : box.left();
        EXPECT_LT(start, card.width() / 2) << "beside the avatar, at the start edge";
    }
    // The direction belongs to the application and outlives this test, so it is put back for those
    // that follow.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

// The language sheet fills a phone's width and is centred at a readable width on a wide window.
TEST_F(SettingsTest, LanguageSheetIsCappedOnAWideWindow)
{
    for (const int width : { 400, 1400 }) {
        SCOPED_TRACE(width);
        // Must come before openSignedIn(), which gives the router the window's size at that
        // moment.
        m_window.resize(width, 900);
        openSignedIn();
        // The task stays unfinished while the sheet is open, so it is kept and checked after the
        // pop.
        QCoro::Task<> sheet = page()->openLanguage();
        settle();
        const auto *languages = shown<sign_in::LanguageselectWidget>();
        ASSERT_TRUE(languages);
        // The sheet's box: the content is its frame, whose shadow the layer paints.
        const QRect box(languages->mapTo(m_router, QPoint()), languages->size());
        // The cap applies only when the window is wider than it. With a cap above 400, the narrow
        // case accepts a width from 360 to 400.
        const int expected = qMin(width, int(sign_in::LanguageselectWidget::kMaxWidth));
        EXPECT_LE(box.width(), expected);
        EXPECT_GE(box.width(), expected - 40) << "with the sheet frame's insets at most";
        // QRect::center() rounds down: a box from 0 to 399 has its centre at 199, while half of
        // 400 is 200, so one pixel is allowed.
        EXPECT_NEAR(box.center().x(), width / 2.0, 1);
        m_router->navigator()->pop();
        settle();
        EXPECT_TRUE(sheet.isReady());
        removeAccount();
    }
}

// A picked language turns the page under the sheet and the sheet's own header in the same
// frame as the app's direction: before anything more runs or paints, no old text is left to show
// mirrored until the sheet has gone.
TEST_F(SettingsTest, APickedLanguageTurnsTheTextsWithTheDirection)
{
    openSignedIn();
    // The handler does the actual loading of the picked language. It is registered with the
    // router, so it has to wait until openSignedIn() has made one.
    i18n::registerAppLanguageHandler(
        m_router, [](const QString &code) { i18n::FFLocalizationsDelegate::load(i18n::createLocale(code)); });
    AccountsettingWidget *settingsPage = page(); // the sheet's route is the current one once open
    QCoro::Task<> sheet = settingsPage->openLanguage();
    settle();
    auto *languages = shown<sign_in::LanguageselectWidget>();
    ASSERT_TRUE(languages);
    // Searches the widgets anew at each call, so titles that were rebuilt are seen as well. The
    // sheet's labels give their full text, since a shortened one would not match its translation.
    const auto shownTexts = [&] {
        QStringList texts;
        for (const kit::IvraKineticText *title : settingsPage->findChildren<kit::IvraKineticText *>())
            if (title->isVisibleTo(settingsPage))
                texts << title->text();
        for (const kit::OneLineLabel *title : languages->findChildren<kit::OneLineLabel *>())
            texts << title->fullText();
        return texts;
    };
    const QStringList english = shownTexts();
    // Guards the comparison below: were the page's title not found here, the search for leftover
    // English could pass with nothing to look for.
    ASSERT_TRUE(english.contains(settings::_x(QStringLiteral("title"))));

    // No settle() between the pick and the second reading: it would let later work replace the
    // texts and hide a page that turned too late.
    QCoro::Task<> picked = languages->pick(QStringLiteral("ar"));
    ASSERT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    const QStringList arabic = shownTexts();
    // The same number of texts, so a title that vanished is not taken for one that was translated.
    EXPECT_EQ(arabic.size(), english.size());
    // The same lookup as before the pick, but it now returns the text of the language just loaded.
    EXPECT_TRUE(arabic.contains(settings::_x(QStringLiteral("title"))));
    EXPECT_TRUE(arabic.contains(i18n::FFLocalizations::of().getText(QStringLiteral("huq8wxnd"))));
    for (const QString &text : english)
        EXPECT_FALSE(arabic.contains(text)) << text.toStdString() << " still shown, mirrored";
    // Nothing pops the sheet here; picking a language has to close it and finish the task.
    settle();
    EXPECT_TRUE(sheet.isReady());
    i18n::FFLocalizationsDelegate::load(i18n::createLocale("en"));
}

TEST_F(SettingsTest, LanguageRowNamesTheInterfaceLanguage)
{
    // The names are in their own language. "pt" gives "English", so a code can end at that name
    // without being English, and "en_US" shows that a region does not get in the way.
    const struct {
        QString code;
        QString name;
    } cases[] = {
        { "zh_Hant", QString::fromUtf16(u"中文") },
        { "ar", QString::fromUtf16(u"العربية") },
        { "de", "Deutsch" },
        { "pt", "English" },
        { "en_US", "English" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(sign_in::ivraLanguageName(c.code), c.name) << c.code.toStdString();

    // Loaded before the page is built, as the row's label is read from a page that never gets to
    // run any events.
    i18n::FFLocalizationsDelegate::load(i18n::createLocale("zh_Hant"));
    AccountsettingWidget page(app::accountServices());
    const auto labels = page.findChildren<QLabel *>();
    EXPECT_TRUE(
        std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == QString::fromUtf16(u"中文"); }));
}

TEST_F(SettingsTest, EditedNameIsSavedTrimmedAndTheDocumentKeepsItsOwn)
{
    base::FFAppState::instance().setUserName("Lina");
    const QString uid = openSignedIn();
    ASSERT_TRUE(page());
    // Read before the edit, so the last check compares with whatever the document held and not
    // with a fixed name.
    const QString documentName = userDocument(uid).value("display_name").toString();

    // page() looks at the current route, which is the sheet's own once it is open, so it is called
    // before the sheet opens and again after it has closed.
    QCoro::Task<> editing = page()->editName();
    settle();
    auto *sheet = shown<EditNameSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->field()->lineEdit()->text(), "Lina") << "starts with the current name";

    sheet->field()->lineEdit()->setText("   ");
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    // Called directly, past the disabled button: save() itself has to refuse a name that trims to
    // nothing.
    sheet->save();
    settle();
    ASSERT_EQ(shown<EditNameSheet>(), sheet) << "an empty name cannot be saved";

    // Spaces and the tab go from both ends, the space between the words stays: the result is "Lina
    // Haddad".
    sheet->field()->lineEdit()->setText("  Lina Haddad \t");
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    sheet->save();
    settle();
    EXPECT_TRUE(editing.isReady());
    EXPECT_FALSE(shown<EditNameSheet>());
    EXPECT_EQ(base::FFAppState::instance().userName(), "Lina Haddad");
    // The preference is checked apart from the app state, since only the stored value survives a
    // restart.
    EXPECT_EQ(Preferences::instance().getString("ff_userName"), "Lina Haddad");
    EXPECT_EQ(page()->profileCard()->name(), "Lina Haddad") << "the page shows it at once";
    EXPECT_EQ(userDocument(uid).value("display_name").toString(), documentName);
}

TEST_F(SettingsTest, LogOutAsksThenClearsTheStoredLocationAndLandsOnTheSignedOutStart)
{
    const struct {
        const char *name;
        bool confirm;
        bool locationStored;
    } cases[] = {
        { "cancelled", false, false },
        { "confirmed", true, false },
        { "confirmed with a stored location", true, true },
    };
    for (const auto &c : cases) {
        openSignedIn();
        QCoro::Task<> loggingOut = page()->logOut();
        settle();
        // The dialog's button exists only after settle() has let it open.
        kit::IvraGlowButton *confirm = button("Log out");
        ASSERT_TRUE(confirm) << c.name;
        // Stored while the dialog is open, so it is in place at the moment the account signs out.
        // The checks below want the start page and no pending location in spite of it.
        if (c.locationStored)
            shell::AppStateNotifier::instance().setRedirectLocationIfUnset("/scanner4");
        // Cancelling pops the dialog without an answer, which must leave the session and the page
        // as they were.
        if (c.confirm)
            confirm->click();
        else
            ui::Router::of(confirm)->pop();
        settle();
        EXPECT_TRUE(loggingOut.isReady()) << c.name;
        EXPECT_EQ(backend::Session::instance().loggedIn(), !c.confirm) << c.name;
        EXPECT_EQ(location(), c.confirm ? "/welcomepage1Copy" : "/accountsetting") << c.name;
        EXPECT_FALSE(shell::AppStateNotifier::instance().pendingLocation()) << c.name;
        // Works after either outcome, as it signs out first and then back in before it deletes the
        // account.
        removeAccount();
    }
}

TEST_F(SettingsTest, RowsShareAndOpenTheirPages)
{
    openSignedIn();
    QCoro::waitFor(page()->share());
    // Exactly one share; of its text only the opening is compared.
    ASSERT_EQ(m_device->fakeShareSheet().shared().size(), 1u);
    EXPECT_TRUE(m_device->fakeShareSheet().shared()[0].text.startsWith(
        QString::fromUtf16(u"Brain not braining? 🤔 Snap, solve, succeed with IvraAI! 🚀")));

    page()->openLink(kPrivacyUrl);
    EXPECT_EQ(m_device->fakeUrlLauncher().requested(), QList<QUrl> { kPrivacyUrl });

    page()->openWidgets();
    settle();
    // Looked for from the window and not only under the router, so it is found wherever in the
    // window the sheet is placed.
    EXPECT_TRUE(m_window.findChild<home::WidgetsGallery *>()) << "the widgets sheet is open";
    EXPECT_EQ(m_device->fakeHomeWidgets().calls().filter(QStringLiteral("saveWidgetData")).size(), 1)
        << "and the payload was written as it opened";
}

// A sheet that closes rebuilds the page in place: a keyboard user keeps the focus on the same
// control of the new page, so Escape still goes back from it.
TEST_F(SettingsTest, AfterASheetTheKeyboardStaysOnThePage)
{
    const struct {
        const char *name;
        std::function<QCoro::Task<>(AccountsettingWidget *)> open;
    } cases[] = {
        { "language", [](AccountsettingWidget *p) { return p->openLanguage(); } },
        { "delete account", [](AccountsettingWidget *p) { return p->deleteAccount(); } },
    };
    // Keyboard focus needs an active window: without one QApplication::focusWidget() is null, so
    // this test shows the window that the fixture leaves hidden.
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openSignedIn();
        (void)m_router->pushNamed(QStringLiteral("Accountsetting"));
        settle();
        ASSERT_EQ(m_router->navigator()->routes().size(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget *before = QApplication::focusWidget();
        ASSERT_TRUE(before && page()->isAncestorOf(before)) << "a control of the page has the focus";
        // Copied now, because the page is rebuilt and this control may be gone afterwards; later
        // its pointer is only compared, not followed.
        const QString control = before->accessibleName();
        ASSERT_FALSE(control.isEmpty());

        QCoro::Task<> sheet = c.open(page());
        settle();
        // Sent to whatever has the focus, as a real key would be, so the sheet must have taken the
        // focus to be closed by it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        ASSERT_TRUE(sheet.isReady()) << "the sheet closed";
        const QWidget *after = QApplication::focusWidget();
        ASSERT_TRUE(after && page()->isAncestorOf(after));
        EXPECT_NE(after, before) << "the page was built again";
        EXPECT_EQ(after->accessibleName(), control) << "the same control of the new page";

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(m_router->navigator()->routes().size(), 1);
        removeAccount();
    }
}

// Every card keeps its side margin on a narrow window, also beside the scroll bar, in both
// directions; the pictures are left in the screenshot folder.
TEST_F(SettingsTest, CardsKeepTheirMarginsBesideTheScrollBar)
{
    // QImage::save() does not create folders.
    QDir().mkpath(QStringLiteral(IVRA_SCREENSHOT_DIR));
    for (const char *locale : { "en", "ar" }) {
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QString::fromLatin1(locale)));
        for (const int width : { 400, 800 }) {
            const std::string name = std::string(locale) + " " + std::to_string(width);
            m_window.resize(width, 700);
            openSignedIn();
            const QImage shot = m_router->grab().toImage();
            EXPECT_TRUE(shot.save(
                QStringLiteral(IVRA_SCREENSHOT_DIR "/settings_%1_%2.png").arg(QString::fromLatin1(locale)).arg(width)));
            const auto *scroll = page()->findChild<QScrollArea *>();
            ASSERT_TRUE(scroll) << name;
            // The margins beside the bar mean something only if there is a bar. isVisibleTo() is
            // used because the window is not shown, which makes isVisible() false for everything
            // in it.
            ASSERT_TRUE(scroll->verticalScrollBar()->isVisibleTo(scroll)) << name << ": a page taller than the window";
            const QRect bar(
                scroll->verticalScrollBar()->mapTo(m_router, QPoint()), scroll->verticalScrollBar()->size());
            // Cards and bar are both mapped to the router, so their edges can be compared
            // directly.
            for (const kit::IvraSheetTile *tile : page()->findChildren<kit::IvraSheetTile *>()) {
                const QRect card(tile->mapTo(m_router, QPoint()), tile->size());
                EXPECT_GE(card.left(), 12) << name;
                // right() is the last pixel inside the card: at a width of 400 it may be 387 at
                // most, which leaves pixels 388 to 399, the same 12 as on the left.
                EXPECT_LE(card.right(), width - 13) << name;
                // The bar is widened by 4 on both sides, so one check serves whichever side it is
                // on: with its left edge at 390, a card has to end at 385 or before.
                EXPECT_FALSE(card.intersects(bar.adjusted(-4, 0, 4, 0))) << name << ": touches the scroll bar";
            }
            removeAccount();
        }
    }
}

} // namespace
} // namespace ivra::account::test
