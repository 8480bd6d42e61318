/*
 * Does the accounts work that is the same for both backends: telling listeners about the user,
 * renaming, checking the sign-in's age and wording errors. Public calls check the shared current
 * user first, then await the backend's virtual part. Since the service or the user can go away
 * during that wait, state is checked again before it is changed.
 */
#include "auth.h"

#include "firebase_app.h"

#include <core/clock.h>

#include <QPointer>
#include <QRegularExpression>

namespace ivra::firebase {

Auth &Auth::instance()
{
    return FirebaseApp::instance().auth();
}

// Streams get the user as it is now, so change m_currentUser before calling this.
void Auth::announce(bool authState, bool idToken, bool user)
{
    if (authState)
        m_authState.add(m_currentUser);
    if (idToken)
        m_idTokens.add(m_currentUser);
    if (user)
        m_userChanges.add(m_currentUser);
}

QCoro::Task<Result<void>> Auth::updateDisplayName(QString displayName)
{
    if (!m_currentUser)
        co_return noCurrentUserError();
    QPointer self(this);
    const QString uid = m_currentUser->uid;
    const Result<void> stored = co_await storeDisplayName(displayName);
    // The service may have been destroyed during the wait; no member may be touched before this
    // test.
    if (!self)
        co_return serviceGoneError();
    if (!stored)
        co_return stored.error();
    // Someone else may have signed in meanwhile, and must not get the earlier user's name.
    if (!m_currentUser || m_currentUser->uid != uid)
        co_return authError("no-current-user", "The user signed out before the operation finished.");
    m_currentUser->displayName = displayName;
    // Saved before listeners are told, so they never hear of a name the backend has not been
    // handed.
    profileChanged();
    announce(false, false, true);
    co_return Result<void>();
}

Result<void> Auth::checkRecentLogin() const
{
    if (!m_currentUser)
        return noCurrentUserError();
    // The cloud service refuses an older sign-in too; asking first spares a doomed call.
    if (clock().nowMicros() - m_signedInAtMicros > kRecentLoginMs * kMicrosPerMs)
        return authError("requires-recent-login",
            "This operation is sensitive and requires recent "
            "authentication. Log in again before retrying this request.");
    return {};
}

QCoro::Task<Result<void>> Auth::deleteUser()
{
    if (Result<void> recent = checkRecentLogin(); !recent)
        co_return recent.error();
    // Nothing here uses the object after the wait, so no guard is needed.
    co_return co_await removeAccount();
}

// The default for backends that do not override it: always refuses.
Result<void> Auth::setEmailVerified(const QString &, bool)
{
    return authError("operation-not-allowed", "Only the embedded accounts can be marked verified from here.");
}

Error authError(const char *code, const char *message)
{
    return Error { QString::fromLatin1(code), QString::fromLatin1(message), {} };
}

Error noCurrentUserError()
{
    return authError("no-current-user", "No user is currently signed in.");
}

Error serviceGoneError()
{
    return authError("app-deleted", "The accounts service was closed before the operation finished.");
}

Error invalidEmailError()
{
    return authError("invalid-email", "The email address is badly formatted.");
}

Error weakPasswordError()
{
    // The number is written out; keep it in step with kMinPasswordLength.
    return authError("weak-password", "Password should be at least 6 characters");
}

Error providerNotAvailableError(const QString &providerId)
{
    // Other ids appear in the message unchanged.
    QString provider = providerId;
    if (provider == u"google.com")
        provider = QStringLiteral("Google");
    else if (provider == u"apple.com")
        provider = QStringLiteral("Apple");
    return Error { QStringLiteral("operation-not-allowed"),
        provider + QStringLiteral(" sign-in is not available on this device"), {} };
}

bool isWellFormedEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    return pattern.match(email).hasMatch();
}

} // namespace ivra::firebase
