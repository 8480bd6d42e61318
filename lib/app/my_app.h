#pragma once

#include <backend/auth/base_auth_user.h>
#include <backend/push/fcm_token.h>
#include <backend/records/users_record.h>
#include <i18n/localizations.h>

#include <core/stream.h>
#include <core/subscription.h>
#include <ui/animation/settle_hold.h>

#include <QWidget>

#include <optional>

namespace ivra::ui {
class Router;
}

namespace ivra::shell {
class AppStateNotifier;
}

namespace ivra::app {

// The app's root window: owns the router, the interface locale and the listeners on the
// authentication streams, and keeps the splash up for at least kSplashMs.
class MyApp final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSplashMs = 1800;

    // The authentication streams the app listens to, and the push-token registration.
    struct Streams {
        Stream<std::optional<backend::UsersRecord>> authenticatedUser;
        Stream<backend::BaseAuthUserPtr> firebaseUser;
        Stream<std::optional<QString>> jwtToken;
        Stream<backend::UserTokenInfo> fcmTokenUser = {};

        [[nodiscard]] static Streams live();
    };

    explicit MyApp(std::optional<QString> launchLocation = std::nullopt, Streams streams = Streams::live());

    // The app widget holding context; a context outside it is a programming error.
    [[nodiscard]] static MyApp &of(const QWidget *context);

    // Switches the interface language at once and stores the choice ("en", "ar", "zh_Hant").
    void setLocale(const QString &language);
    [[nodiscard]] const std::optional<i18n::Locale> &locale() const { return m_locale; }

    [[nodiscard]] ui::Router *router() const { return m_router; }
    // A location or link handed over by the host (a desktop widget's, a second start's): the window
    // comes forward to show it.
    void openLocation(const QString &location);
    // Restores the window when it is minimised, raises and activates it.
    void comeForward();

private:
    void applyLocale();
    void onAuthenticatedUser(const std::optional<backend::UsersRecord> &user);

    std::optional<i18n::Locale> m_locale;
    shell::AppStateNotifier &m_appStateNotifier;
    QString m_spoolCheckedFor; // the account whose unsent lecture chunks were last sent
    ui::Router *m_router;
    Subscription m_authenticatedUserSubscription;
    Subscription m_firebaseUserSubscription;
    Subscription m_jwtTokenSubscription;
    Subscription m_fcmTokenUserSubscription;
    std::optional<ui::SettleHold> m_splashHold { std::in_place }; // the start route is not shown yet
};

} // namespace ivra::app
