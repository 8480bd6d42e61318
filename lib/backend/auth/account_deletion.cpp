#include "account_deletion.h"

#include "account_erasure.h"
#include "owed_deletion.h"

#include <i18n/text_pick.h>

#include <firebase/auth.h>
#include <firebase/firestore/firestore.h>

#include <backend/backend_log.h>

namespace ivra::backend {

namespace {

bool signedInAs(const AppHandle &app, const QString &uid)
{
    return app && app->auth().currentUser() && app->auth().currentUser()->uid == uid;
}

// Erases the account's data and deletes it, as far as this run gets.
QCoro::Task<Result<void>> removeAccount(AppHandle app, QString uid)
{
    if (!signedInAs(app, uid))
        co_return Error { codes::kNoCurrentUser, QStringLiteral("The account must sign in again to go."), {} };
    Result<void> done = co_await eraseAccountData(app, uid, {});
    if (done && app) {
        done = co_await app->auth().deleteUser();
        // Deleted by a run that was stopped before it could say so.
        if (!done && done.error().code == codes::kUserNotFound)
            done = Result<void>();
    }
    if (!app)
        co_return appClosed();
    if (done)
        done = OwedDeletions::of(*app).markAccountGone(uid);
    co_return done;
}

// What this computer's databases keep of uid: its writes not sent, the states kept to show
// offline, and the deleted rows in the files' free pages and logs.
QCoro::Task<Result<void>> forgetLocally(AppHandle app, QString uid)
{
    if (!app)
        co_return appClosed();
    // Its writes not sent go with the rest (forgetUser drops them first).
    Result<void> forgotten = co_await app->firestore().forgetUser(uid);
    if (!app)
        co_return appClosed();
    if (const Result<void> compacted = app->compactLocalData(); forgotten && !compacted)
        forgotten = compacted;
    co_return forgotten;
}

} // namespace

QCoro::Task<Result<void>> carryOnDeletion(AppHandle app, QString uid)
{
    if (!app)
        co_return appClosed();
    const std::optional<OwedDeletions::Entry> owed = OwedDeletions::of(*app).find(uid);
    if (!owed)
        co_return Result<void>();
    Result<void> gone;
    if (!owed->accountGone)
        gone = co_await removeAccount(app, uid);
    if (!gone)
        log(lcBackend(), QStringLiteral("The account's deletion is still owed: ") + gone.error().message);
    const Result<void> forgotten = co_await forgetLocally(app, uid);
    if (!forgotten)
        log(lcBackend(), QStringLiteral("What this computer kept of the account: ") + forgotten.error().message);
    if (!app)
        co_return appClosed();
    if (!gone || !forgotten) {
        // Not left signed in to an account that is on its way out; the next sign-in carries on.
        if (signedInAs(app, uid))
            (void)co_await app->auth().signOut();
        if (!gone)
            co_return gone;
        co_return forgotten;
    }
    co_return OwedDeletions::of(*app).settle(uid);
}

QString unfinishedDeletionText()
{
    return i18n::ivraPick({
        QStringLiteral("Your account couldn't be deleted completely yet, so you've been signed out. Sign in again "
                       "when you're online to finish deleting it."),
        QStringLiteral("تعذر حذف حسابك بالكامل بعد، لذلك تم تسجيل خروجك. سجّل الدخول مرة أخرى عندما تكون متصلًا "
                       "بالإنترنت لإكمال حذفه."),
        QStringLiteral("Aún no se pudo eliminar tu cuenta por completo, así que se cerró tu sesión. Vuelve a iniciar "
                       "sesión cuando tengas conexión para terminar de eliminarla."),
        QStringLiteral("Ton compte n'a pas encore pu être entièrement supprimé, tu as donc été déconnecté. "
                       "Reconnecte-toi une fois en ligne pour terminer sa suppression."),
        QStringLiteral("आपका खाता अभी पूरी तरह हटाया नहीं जा सका, इसलिए आपको साइन आउट कर दिया गया है। इसे हटाना पूरा करने के "
                       "लिए ऑनलाइन होने पर फिर से साइन इन करें।"),
        QStringLiteral("你的帳號尚未能完全刪除，因此你已被登出。連上網路後請再次登入，以完成刪除。"),
        QStringLiteral("Hesabın henüz tamamen silinemedi, bu yüzden oturumun kapatıldı. Silme işlemini tamamlamak "
                       "için çevrimiçi olduğunda tekrar giriş yap."),
        QStringLiteral("Dein Konto konnte noch nicht vollständig gelöscht werden, daher wurdest du abgemeldet. "
                       "Melde dich wieder an, sobald du online bist, um das Löschen abzuschließen."),
    });
}

QString finishedDeletionText()
{
    return i18n::ivraPick({
        QStringLiteral("Your account has been deleted."),
        QStringLiteral("تم حذف حسابك."),
        QStringLiteral("Tu cuenta se ha eliminado."),
        QStringLiteral("Ton compte a été supprimé."),
        QStringLiteral("आपका खाता हटा दिया गया है।"),
        QStringLiteral("你的帳號已刪除。"),
        QStringLiteral("Hesabın silindi."),
        QStringLiteral("Dein Konto wurde gelöscht."),
    });
}

} // namespace ivra::backend
