#include "settings_actions.h"

#include <backend/auth/account_erasure.h>
#include <backend/auth/firebase_auth_manager.h>
#include <backend/auth/session.h>
#include <backend/backend_log.h>
#include <base/app_state.h>
#include <lectures/api/lecture_spool.h>
#include <shell/auth/auth_snack_bar.h>
#include <shell/router/app_router.h>
#include <shell/router/app_state_notifier.h>
#include <shell/router/router_navigation.h>

#include <ui/navigation/router.h>

#include <core/log.h>
#include <core/preferences.h>
#include <firebase/firebase_app.h>

namespace ivra::account {

namespace {

const QString kAppStoreLink = QStringLiteral("https://apps.apple.com/app/ivraai/id6478339418");
const QString kGooglePlayLink = QStringLiteral("https://play.google.com/store/apps/details?id=com.ivraai.app");
const QString kBlanks = QStringLiteral("          ");
const QString kSignInRoute = QStringLiteral("login2");

// Preferences that hold one student's answers; the onboarding writes them.
const char *const kStudentPreferences[] = { "ivra_country", "ivra_uni", "ivra_level" };

void forgetStudentSettings(const AccountServices &services, const QString &uid)
{
    // Back to the app state's defaults for what was this student's own.
    base::FFAppState &state = services.state;
    state.update([&state] {
        state.setUserName(QString());
        state.setStudentsMajor(QStringLiteral("Welcome"));
        state.setTodaysCompleted(0);
        state.setProgressValue(4);
    });
    Preferences &prefs = services.prefs;
    for (const char *key : kStudentPreferences)
        prefs.remove(QString::fromLatin1(key));
    // Every key kept per student names the uid (the ideas per language, a pending email change).
    if (!uid.isEmpty())
        for (const QString &key : prefs.keys())
            if (key.contains(uid))
                prefs.remove(key);
    prefs.flush();
}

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
    // The page itself moves on below, and only after a success.
    shell::prepareAuthEvent(services.notifier);
    const QString uid = services.session.uid();
    Result<void> deleted = co_await services.auth.deleteUser(services.session.user(), shell::authSnackBar(context));
    if (!deleted) {
        // No sign-in change is coming to consume the quiet refresh asked for above.
        services.notifier.setRefreshOnAuthChange(true);
        co_return deleted;
    }
    // "All your data and settings will be deleted for good": the stored data went before the
    // account; what this computer keeps goes once the account is gone, so a refused deletion
    // leaves the student everything.
    forgetStudentSettings(services, uid);
    backend::eraseLocalFolders({ lectures::ivraLectureSpoolFolder(uid) });
    // Deleted rows, the account's among them, stay in the databases' free pages and logs until
    // they are rewritten.
    if (const Result<void> compacted = services.firebase.compactLocalData(); !compacted)
        log(lcBackend(), QStringLiteral("Local databases not rewritten: %1").arg(compacted.error().message));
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
