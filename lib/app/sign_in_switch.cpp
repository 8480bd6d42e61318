/*
 * Keeps one child page in step with the sign-in state: the constructor builds it through sync, and
 * each change of the notifier runs sync again.
 */
#include "sign_in_switch.h"

#include "app_services.h"

#include <shell/router/app_state_notifier.h>

#include <app/nav_bar/nav_bar_page.h>
#include <onboarding/ui/onboarding_widget.h>

#include <QVBoxLayout>

namespace ivra::app {

SignInSwitch::SignInSwitch(QWidget *parent, shell::AppStateNotifier &appStateNotifier)
    : QWidget(parent)
    , m_notifier(appStateNotifier)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_notifier, &ChangeNotifier::changed, this, &SignInSwitch::sync);
    sync();
}

void SignInSwitch::sync()
{
    const bool signedIn = m_notifier.loggedIn();
    // The m_page test matters on the first run: m_pageIsSignedIn starts false, so a signed-out
    // start would otherwise count as unchanged and show nothing.
    if (m_page && signedIn == m_pageIsSignedIn)
        return;
    if (m_page)
        m_page->deleteLater();
    const AppServices services = appServices();
    m_page = signedIn ? static_cast<QWidget *>(new NavBarPage(this))
                      : new onboarding::IvraOnboardingWidget(
                          onboardingServices(), services.media, m_notifier, services.session, false);
    m_pageIsSignedIn = signedIn;
    layout()->addWidget(m_page);
}

} // namespace ivra::app
