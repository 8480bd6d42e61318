/*
 * Calls the coroutines of the reset sheet and the language sheet directly and checks the state
 * they leave behind. The reset tests wait for send() to finish, while the language test moves the
 * fixture's clock by hand, so its closing delay is checked to the millisecond.
 */
#include "sign_in_fixture.h"

#include <app/my_app.h>
#include <sign_in/api/language_select_widget.h>
#include <sign_in/reset_sheet.h>
#include <sign_in/sign_in_texts.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/router.h>
#include <ui_kit/kit/field.h>

#include <core/preferences.h>

#include <QLineEdit>

namespace ivra::sign_in::test {
namespace {

using SheetsTest = SignInTest;

TEST_F(SheetsTest, ResetShowsDoneWhetherOrNotTheAddressHasAnAccount)
{
    signUp();
    // The padded address must come back trimmed from sentTo(). Both passes expect the same state,
    // so the sheet gives no hint about which address is known.
    for (const QString &email : { QStringLiteral(" nobody@example.com "), backend::test::kEmail }) {
        IvraResetSheet sheet(firebase::Auth::instance(), &m_window, email);
        QCoro::waitFor(sheet.send());
        EXPECT_EQ(sheet.sentTo(), email.trimmed());
        EXPECT_EQ(sheet.errorText(), "");
        EXPECT_FALSE(sheet.isBusy());
    }
}

TEST_F(SheetsTest, ResetRefusesABadAddressAndWritesInTheInterfaceLanguage)
{
    IvraResetSheet sheet(firebase::Auth::instance(), &m_window, "lina@example");
    // The refusal comes before send() first suspends, so the task is ready with no waiting.
    QCoro::Task<> refused = sheet.send();
    EXPECT_TRUE(refused.isReady());
    EXPECT_EQ(sheet.errorText(), _x(QStringLiteral("bad_email")));
    EXPECT_EQ(sheet.sentTo(), "");

    i18n::FFLocalizationsDelegate::load(i18n::createLocale("zh_Hant"));
    sheet.emailField()->lineEdit()->setText("lina@example.com");
    QCoro::waitFor(sheet.send());
    EXPECT_EQ(auth().languageCode(), "zh-TW");
    EXPECT_EQ(sheet.sentTo(), "lina@example.com");
}

TEST_F(SheetsTest, PickedLanguageAppliesAtOnceAndTheSheetClosesSoonAfter)
{
    // Declared before app, so the controllers are destroyed after it and their streams last as
    // long as the app does.
    StreamController<std::optional<backend::UsersRecord>> users;
    StreamController<backend::BaseAuthUserPtr> accounts;
    StreamController<std::optional<QString>> tokens;
    app::MyApp app(std::nullopt, { users.stream(), accounts.stream(), tokens.stream() });
    QCoro::Task<> sheet = showLanguageSheet(app.router()->navigator(), &ui::device().haptics());
    runPosted();
    auto *languages = app.findChild<LanguageselectWidget *>();
    ASSERT_TRUE(languages);
    EXPECT_EQ(languages->checkedCode(), "en");

    QCoro::Task<> picked = languages->pick("ar");
    EXPECT_EQ(i18n::FFLocalizations::of().languageCode(), "ar");
    EXPECT_EQ(i18n::FFLocalizations::getStoredLocale(Preferences::instance()), i18n::createLocale("ar"));
    EXPECT_EQ(languages->checkedCode(), "ar");
    // One millisecond short of the delay the sheet must still be open; the next advance(1) reaches
    // it exactly.
    m_clock->advance(LanguageselectWidget::kCloseDelayMs - 1);
    runPosted();
    EXPECT_FALSE(sheet.isReady());
    m_clock->advance(1);
    runPosted();
    EXPECT_TRUE(picked.isReady());
    m_clock->advance(500); // the sheet slides away
    runPosted();
    EXPECT_TRUE(sheet.isReady());
}

} // namespace
} // namespace ivra::sign_in::test
