#pragma once

#include <core/error.h>
#include <core/value.h>

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::firebase {

// The accounts REST protocols: the identity toolkit ("accounts:signUp", ...) and the secure-token
// service, JSON over HTTPS, or plain HTTP to a loopback emulator.
class IdentityToolkit {
public:
    // The accounts service answers within a second or two: one silent this long has stalled, and
    // the student waiting at the sign-in hears so now rather than after the usual minute.
    static constexpr int kAnswerTimeoutMs = 15'000;

    // emulator: the auth emulator's base URL when one is configured (or its refusal).
    IdentityToolkit(QString apiKey, std::optional<Result<QUrl>> emulator);

    // POST accounts:<method>; the answer's JSON, or the failure with the app's code.
    [[nodiscard]] QCoro::Task<Result<Value>> call(QString method, Value body, QString languageCode = {}) const;
    // A new ID token for a refresh token: {"id_token", "refresh_token", "expires_in", "user_id"}.
    [[nodiscard]] QCoro::Task<Result<Value>> refresh(QString refreshToken) const;

    [[nodiscard]] bool isEmulated() const { return m_emulator.has_value(); }

private:
    [[nodiscard]] Result<QUrl> endpoint(const QString &host, const QString &path) const;

    QString m_apiKey;
    std::optional<Result<QUrl>> m_emulator;
};

// The service's error ({"error": {"message": "EMAIL_EXISTS"}}) with the code the screens know
// ("email-already-in-use"); a reply without one gets "internal-error".
[[nodiscard]] Error accountsError(int httpStatus, const QByteArray &body);

} // namespace ivra::firebase
