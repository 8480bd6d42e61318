#pragma once

#include "apple_sign_in_provider.h"
#include "base_auth_user.h"
#include "google_sign_in_provider.h"

#include <backend/app_handle.h>

#include <core/error.h>

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace ivra {
class Clock;
}

namespace ivra::backend {

// Shows the text of a failed account operation to the student; the screen that asked decides
// where (shell::authSnackBar).
using AuthNotice = std::function<void(const QString &text)>;
// Erases what the app keeps of a student (by uid) on this computer outside the backend.
using EraseLocalTraces = std::function<QCoro::Task<>(QString uid)>;

// The account operations of the app. Each takes how to show a failure to the student. A sign-in
// answers the signed-in user, null after a failure already shown (or a cancelled Google dialog),
// or an Error that the screen must handle: a failed write of the user document, or a provider
// error such as a closed Apple dialog. Once its app has closed, every operation fails with
// appClosed(). A user document made at a sign-in is dated by clock.
class FirebaseAuthManager {
public:
    FirebaseAuthManager(firebase::FirebaseApp &app, std::shared_ptr<GoogleSignInProvider> google,
        std::shared_ptr<AppleSignInProvider> apple, const Clock &clock);

    [[nodiscard]] QCoro::Task<Result<BaseAuthUserPtr>> signInWithEmail(
        AuthNotice notice, QString email, QString password);
    [[nodiscard]] QCoro::Task<Result<BaseAuthUserPtr>> createAccountWithEmail(
        AuthNotice notice, QString email, QString password);
    [[nodiscard]] QCoro::Task<Result<BaseAuthUserPtr>> signInWithGoogle(AuthNotice notice);
    [[nodiscard]] QCoro::Task<Result<BaseAuthUserPtr>> signInWithApple(AuthNotice notice);

    QCoro::Task<> signOut();
    // Deletes user, the session's signed-in account, with its data; eraseLocalTraces (given the
    // uid) takes what the app keeps of the student on this computer beside the backend, first.
    // Done when the account is gone. A failure is shown unless nobody was signed in: before the
    // deletion began (code "requires-recent-login" when the last sign-in is too old) the student
    // is still signed in and the screen must stay where it is; after, the deletion stays owed
    // and the student has been signed out (carryOnDeletion).
    [[nodiscard]] QCoro::Task<Result<void>> deleteUser(
        BaseAuthUserPtr user, AuthNotice notice, EraseLocalTraces eraseLocalTraces = {});

private:
    AppHandle m_app;
    std::shared_ptr<GoogleSignInProvider> m_google;
    std::shared_ptr<AppleSignInProvider> m_apple;
    const Clock *m_clock;
};

// The display name Apple's names make: given and family name, each only when present.
[[nodiscard]] QString appleDisplayName(const AppleIdCredential &credential);

} // namespace ivra::backend
