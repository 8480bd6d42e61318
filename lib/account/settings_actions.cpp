#include "settings_actions.h"

#include <backend/auth/firebase_auth_manager.h>
#include <backend/auth/session.h>
#include <base/app_state.h>
#include <shell/auth/auth_snack_bar.h>
#include <shell/router/app_router.h>
#include <shell/router/app_state_notifier.h>
#include <shell/router/router_navigation.h>

#include <ui/navigation/router.h>

#include <firebase/auth.h>
#include <firebase/firebase_app.h>

namespace ivra::account {

namespace {

const QString kAppStoreLink = QStringLiteral("https://apps.apple.com/app/ivraai/id6478339418");
const QString kGooglePlayLink = QStringLiteral("https://play.google.com/store/apps/details?id=com.ivraai.app");
const QString kBlanks = QStringLiteral("          ");
const QString kSignInRoute = QStringLiteral("login2");

} // namespace

QString ivraShareText(bool arabic)
{
    if (arabic)
        return QString::fromUtf16(u"مخك معلق؟ 🤔 صور، حل، وانجح مع IvraAI! 🚀") + kBlanks
            + QString::fromUtf16(u"ابل ستور🍏📲: ") + kAppStoreLink + kBlanks
            + QString::fromUtf16(u"قوقل بلاي ▶️📲:  ") + kGooglePlayLink;
    return QString::fromUtf16(u"Brain not braining? 🤔 Snap, solve, succeed with IvraAI! 🚀") + kBlanks
        + QString::fromUtf16(u"🍏📲App Store:") + kAppStoreLink + kBlanks + QString::fromUtf16(u"▶️📲Google Play: ")
        + kGooglePlayLink;
}

void saveUserName(base::FFAppState &state, const QString &name)
{
    state.update([&state, &name] { state.setUserName(name); });
}

QCoro::Task<> logOut(AccountServices services, QPointer<QWidget> context)
{
    shell::prepareAuthEvent(services.notifier);
    co_await services.auth.signOut();
    shell::clearRedirectLocation(services.notifier);
    shell::goNamedAuth(services.notifier, context, kSignedOutStartRoute, bool(context));
}

QCoro::Task<Result<void>> deleteAccount(AccountServices services, QPointer<QWidget> context)
{
    // The page itself moves on below, unless the deletion could not begin.
    shell::prepareAuthEvent(services.notifier);
    const Result<void> deleted = co_await services.auth.deleteUser(
        services.session.user(), shell::authSnackBar(context), services.eraseStudentTraces);
    if (!deleted && services.firebase.auth().currentUser()) {
        // Refused before anything went: no sign-in change is coming to consume the quiet refresh
        // asked for above.
        services.notifier.setRefreshOnAuthChange(true);
        co_return deleted;
    }
    // Gone, or signed out with the rest of the deletion owed to the next sign-in.
    shell::clearRedirectLocation(services.notifier);
    shell::goNamedAuth(services.notifier, context, kSignedOutStartRoute, bool(context));
    co_return deleted;
}

QCoro::Task<> signInAgain(AccountServices services, QPointer<QWidget> context, QString returnLocation)
{
    // The sign-in page opens first: while the router still counts the student as signed in, a
    // stored location would send any navigation straight back to it.
    shell::prepareAuthEvent(services.notifier);
    if (ui::Router *router = shell::routerFor(context))
        router->goNamed(kSignInRoute);
    co_await services.auth.signOut();
    services.notifier.setRedirectLocationIfUnset(returnLocation);
}

} // namespace ivra::account
