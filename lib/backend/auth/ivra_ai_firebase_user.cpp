/*
 * Presents an optional cloud user through the app's account interface and passes deletion on to
 * the accounts service. The factories return shared const snapshots, so a later change of the
 * signed-in account does not show in them. Deletion therefore compares the snapshot with the
 * service's current user first.
 */
#include "ivra_ai_firebase_user.h"

#include <firebase/auth.h>

#include <QPointer>

namespace ivra::backend {

namespace {

// Makes empty text absent, so a caller's value_or fallback takes effect: "" gives nullopt, "a"
// stays "a".
std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

IvraAIFirebaseUser::IvraAIFirebaseUser(std::optional<firebase::User> user, firebase::Auth *accounts)
    : m_user(std::move(user))
    , m_accounts(accounts)
{
}

std::shared_ptr<const IvraAIFirebaseUser> IvraAIFirebaseUser::fromFirebaseUser(
    std::optional<firebase::User> user, firebase::Auth *accounts)
{
    return std::make_shared<const IvraAIFirebaseUser>(std::move(user), accounts);
}

std::shared_ptr<const IvraAIFirebaseUser> IvraAIFirebaseUser::fromUserCredential(
    firebase::User user, firebase::Auth *accounts)
{
    return fromFirebaseUser(std::move(user), accounts);
}

AuthUserInfo IvraAIFirebaseUser::authUserInfo() const
{
    if (!m_user)
        return {};
    return { unlessEmpty(m_user->uid), unlessEmpty(m_user->email), unlessEmpty(m_user->displayName) };
}

QCoro::Task<Result<void>> IvraAIFirebaseUser::deleteUser() const
{
    // The service deletes its signed-in account, so that must still be this one.
    const QString uid = m_user ? m_user->uid : QString();
    QPointer<firebase::Auth> auth = m_accounts;
    // An empty uid means the snapshot is signed out; the pointer is null once the service is
    // destroyed.
    if (uid.isEmpty() || !auth || !auth->currentUser() || auth->currentUser()->uid != uid)
        co_return Error { codes::kNoCurrentUser, QStringLiteral("This account is not signed in."), {} };
    co_return co_await auth->deleteUser();
}

} // namespace ivra::backend
