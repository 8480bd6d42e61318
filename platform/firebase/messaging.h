#pragma once

#include "remote_message.h"

#include <core/error.h>
#include <core/stream.h>

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::firebase {

enum class AuthorizationStatus { authorized, denied, notDetermined, provisional };

// "authorized", "denied", "notDetermined", "provisional".
[[nodiscard]] QString authorizationStatusName(AuthorizationStatus status);

// Notifications on the desktop: a device token of this install, and the notification taps the
// host hands over.
class Messaging final : public QObject {
    Q_OBJECT
public:
    // Preference that turns notifications off (they are on unless it is false).
    static constexpr auto kEnabledPreference = "ivra_notifications_enabled";

    explicit Messaging(const QString &projectDir, QObject *parent = nullptr);

    // The default app's messaging.
    [[nodiscard]] static Messaging &instance();

    [[nodiscard]] QCoro::Task<AuthorizationStatus> requestPermission() const;
    // The device token, made once from the secure random source and kept in the project folder.
    [[nodiscard]] QCoro::Task<Result<QString>> getToken();
    [[nodiscard]] Stream<QString> onTokenRefresh() const { return m_tokenRefresh.stream(); }
    // Replaces the token and announces it on onTokenRefresh().
    [[nodiscard]] Result<QString> refreshToken();

    // The message whose tap launched the app, handed out once.
    [[nodiscard]] QCoro::Task<std::optional<RemoteMessage>> getInitialMessage();
    // Taps on notifications while the app runs.
    [[nodiscard]] Stream<RemoteMessage> onMessageOpenedApp() const { return m_opened.stream(); }

    // The host hands over a tapped notification's data map as JSON text. A tap that launched the
    // app becomes the initial message until that has been asked for; later ones are announced.
    // The id comes from the "messageId" member, or is made up when there is none. False when the
    // text is not a JSON object.
    bool deliverOpened(const QString &json, bool atLaunch);

private:
    [[nodiscard]] QString tokenPath() const;

    QString m_projectDir;
    QString m_token;
    std::optional<RemoteMessage> m_initialMessage;
    bool m_initialMessageTaken = false;
    StreamController<QString> m_tokenRefresh;
    StreamController<RemoteMessage> m_opened;
};

} // namespace ivra::firebase
