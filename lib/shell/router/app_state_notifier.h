#pragma once

#include <backend/auth/base_auth_user.h>

#include <core/change_notifier.h>

#include <QString>

#include <optional>

namespace ivra::shell {

// The router's one observable state: who is signed in, whether the splash is still wanted and
// where to return after signing in. Every notification re-runs the router's redirects.
class AppStateNotifier final : public ChangeNotifier {
    Q_OBJECT
public:
    [[nodiscard]] static AppStateNotifier &instance();
    // Drops the instance, so the next instance() starts as on a new launch (tests).
    static void resetInstance();

    // Records the new account wrapper; notifies when the user id appeared, vanished or
    // changed, unless prepareAuthEvent asked for one quiet change.
    void update(backend::BaseAuthUserPtr newUser);
    void stopShowingSplashImage();

    void setRedirectLocationIfUnset(const QString &location);
    void clearRedirectLocation() { m_pendingLocation.reset(); }

    [[nodiscard]] const backend::BaseAuthUserPtr &firstUser() const { return m_firstUser; }
    [[nodiscard]] const backend::BaseAuthUserPtr &currentUser() const { return m_currentUser; }
    [[nodiscard]] bool splashWanted() const { return m_splashWanted; }
    [[nodiscard]] const std::optional<QString> &pendingLocation() const { return m_pendingLocation; }
    [[nodiscard]] bool refreshOnAuthChange() const { return m_refreshOnAuthChange; }
    void setRefreshOnAuthChange(bool refresh) { m_refreshOnAuthChange = refresh; }

    // No user event yet, or the splash is still wanted.
    [[nodiscard]] bool isLoading() const { return !m_currentUser || m_splashWanted; }
    [[nodiscard]] bool loggedIn() const { return m_currentUser && m_currentUser->loggedIn(); }
    // this->: the notifier's own account, not the app's session.
    [[nodiscard]] bool shouldRedirect() const { return this->loggedIn() && m_pendingLocation.has_value(); }

private:
    AppStateNotifier() = default;

    backend::BaseAuthUserPtr m_firstUser;
    backend::BaseAuthUserPtr m_currentUser;
    bool m_splashWanted = true;
    std::optional<QString> m_pendingLocation;
    bool m_refreshOnAuthChange = true;
};

} // namespace ivra::shell
