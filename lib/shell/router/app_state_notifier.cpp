#include "app_state_notifier.h"

#include <memory>

namespace ivra::shell {

namespace {
std::unique_ptr<AppStateNotifier> &slot()
{
    static std::unique_ptr<AppStateNotifier> instance;
    return instance;
}

std::optional<QString> uidOf(const backend::BaseAuthUserPtr &user)
{
    return user ? user->uid() : std::nullopt;
}
} // namespace

AppStateNotifier &AppStateNotifier::instance()
{
    if (!slot())
        slot().reset(new AppStateNotifier);
    return *slot();
}

void AppStateNotifier::resetInstance()
{
    slot().reset();
}

void AppStateNotifier::update(backend::BaseAuthUserPtr newUser)
{
    const std::optional<QString> oldUid = uidOf(m_currentUser);
    const std::optional<QString> newUid = uidOf(newUser);
    const bool shouldUpdate = !oldUid || !newUid || *oldUid != *newUid;
    if (!m_firstUser)
        m_firstUser = newUser;
    m_currentUser = std::move(newUser);
    if (shouldUpdate && m_refreshOnAuthChange)
        notifyListeners();
    m_refreshOnAuthChange = true;
}

void AppStateNotifier::stopShowingSplashImage()
{
    m_splashWanted = false;
    notifyListeners();
}

void AppStateNotifier::setRedirectLocationIfUnset(const QString &location)
{
    if (!m_pendingLocation)
        m_pendingLocation = location;
}

} // namespace ivra::shell
