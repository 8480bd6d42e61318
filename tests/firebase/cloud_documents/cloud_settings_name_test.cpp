#include "backend/cloud_backend/cloud_fixture.h"
#include "backend/cloud_backend/followed_accounts.h"
#include "ui/navigation/ui_test_support.h"

#include <account/accountsetting_widget.h>
#include <account/profile_card.h>
#include <app/app_services.h>

#include <backend/auth/auth_util.h>
#include <base/app_state.h>

#include <media/fake_media.h>

#include <ui/device/fake_device.h>

#include <support/fresh_launch.h>
#include <support/virtual_time.h>

#include <core/preferences.h>

using namespace ivra;

// The student signs in on a second computer, where no name was ever typed: the account's name
// is the user document's, as the home page's greeting shows it.
class CloudSettingsNameTest : public CloudBackendTest {
protected:
    void SetUp() override
    {
        CloudBackendTest::SetUp();
        m_accounts = followAccounts();
        // The app follows the user document; the pages read what it announces.
        m_document = backend::authenticatedUserStream(firebase::FirebaseApp::instance(), backend::Session::instance())
                         .listen({});
    }
    void TearDown() override
    {
        m_document.cancel();
        m_accounts.cancel();
        CloudBackendTest::TearDown();
    }

    bool waitFor(const std::function<bool()> &done) { return test::runVirtualBehindRealTime(*m_clock, done); }

    test::FreshLaunchState launch;
    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia fakes;

private:
    Subscription m_accounts;
    Subscription m_document;
};

TEST_F(CloudSettingsNameTest, SettingsShowTheUserDocumentsNameWhereNoneWasTypedHere)
{
    signUp(freshEmail());
    ASSERT_TRUE(waitFor([] { return backend::Session::instance().reference().has_value(); }));
    ASSERT_TRUE(base::FFAppState::instance().userName().isEmpty());
    // Opened before the document holds a name: the page takes it up when it comes.
    account::AccountsettingWidget page(app::accountServices());
    EXPECT_EQ(page.profileCard()->name(), QStringLiteral("Student"));

    // Typed on the first computer, kept in the document there.
    const QString written
        = s_emulators->writeWithNodeClient(QStringLiteral("users/") + backend::Session::instance().uid(),
            ValueMap { { QStringLiteral("display_name"), QStringLiteral("  Lina Haddad ") } });
    ASSERT_TRUE(written.isEmpty()) << written.toStdString();
    ASSERT_TRUE(waitFor([&] { return page.profileCard()->name() == QStringLiteral("Lina Haddad"); }));
    EXPECT_EQ(page.profileCard()->initial(), QStringLiteral("L"));
    EXPECT_EQ(
        account::AccountsettingWidget(app::accountServices()).profileCard()->name(), QStringLiteral("Lina Haddad"));

    // A name typed on this computer is the one shown, here as on the home page.
    base::FFAppState::instance().setUserName(QStringLiteral("Lina"));
    EXPECT_EQ(account::AccountsettingWidget(app::accountServices()).profileCard()->name(), QStringLiteral("Lina"));
}
