#include "settings_fixture.h"

#include <account/edit_name_sheet.h>
#include <account/profile_card.h>
#include <account/settings_actions.h>
#include <sign_in/api/language_select_widget.h>
#include <ui_kit/kit/field.h>

#include <QLabel>
#include <QLineEdit>

namespace ivra::account::test {
namespace {

TEST_F(SettingsTest, ProfileShowsTheTrimmedNameOrStudent)
{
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
        shell::FFAppState::instance().setUserName(c.stored);
        AccountsettingWidget page;
        EXPECT_EQ(page.profileCard()->name(), c.shown) << c.stored.toStdString();
        EXPECT_EQ(page.profileCard()->initial(), c.initial) << c.stored.toStdString();
    }
}

TEST_F(SettingsTest, LanguageRowNamesTheInterfaceLanguage)
{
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
        EXPECT_EQ(backend::ivraLanguageName(c.code), c.name) << c.code.toStdString();

    shell::FFLocalizationsDelegate::load(shell::createLocale("zh_Hant"));
    AccountsettingWidget page;
    const auto labels = page.findChildren<QLabel *>();
    EXPECT_TRUE(
        std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == QString::fromUtf16(u"中文"); }));
}

TEST_F(SettingsTest, EditedNameIsSavedTrimmedAndTheDocumentKeepsItsOwn)
{
    shell::FFAppState::instance().setUserName("Lina");
    const QString uid = openSignedIn();
    ASSERT_TRUE(page());
    const QString documentName = userDocument(uid).value("display_name").toString();

    QCoro::Task<> editing = page()->editName();
    settle();
    EditNameSheet *sheet = shown<EditNameSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->field()->lineEdit()->text(), "Lina") << "starts with the current name";

    sheet->field()->lineEdit()->setText("   ");
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    sheet->save();
    settle();
    ASSERT_EQ(shown<EditNameSheet>(), sheet) << "an empty name cannot be saved";

    sheet->field()->lineEdit()->setText("  Lina Haddad \t");
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    sheet->save();
    settle();
    EXPECT_TRUE(editing.isReady());
    EXPECT_FALSE(shown<EditNameSheet>());
    EXPECT_EQ(shell::FFAppState::instance().userName(), "Lina Haddad");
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
        kit::IvraGlowButton *confirm = button("Log out");
        ASSERT_TRUE(confirm) << c.name;
        if (c.locationStored)
            shell::AppStateNotifier::instance().setRedirectLocationIfUnset("/scanner4");
        if (c.confirm)
            confirm->click();
        else
            ui::Router::of(confirm)->pop();
        settle();
        EXPECT_TRUE(loggingOut.isReady()) << c.name;
        EXPECT_EQ(backend::loggedIn(), !c.confirm) << c.name;
        EXPECT_EQ(location(), c.confirm ? "/welcomepage1Copy" : "/accountsetting") << c.name;
        EXPECT_FALSE(shell::AppStateNotifier::instance().pendingLocation()) << c.name;
        removeAccount();
    }
}

TEST_F(SettingsTest, RowsShareAndOpenTheirPages)
{
    openSignedIn();
    QCoro::waitFor(page()->share());
    ASSERT_EQ(m_device->fakeShareSheet().shared().size(), 1u);
    EXPECT_TRUE(m_device->fakeShareSheet().shared()[0].text.startsWith(
        QString::fromUtf16(u"Brain not braining? 🤔 Snap, solve, succeed with IvraAI! 🚀")));

    page()->openLink(kPrivacyUrl);
    EXPECT_EQ(m_device->fakeUrlLauncher().requested(), QList<QUrl> { kPrivacyUrl });

    page()->openWidgets();
    settle();
    EXPECT_EQ(location(), "/widgetsSheet") << "the widgets sheet is not built yet";
    EXPECT_TRUE(m_log.contains("router: no routes for location: /widgetsSheet"));
}

} // namespace
} // namespace ivra::account::test
