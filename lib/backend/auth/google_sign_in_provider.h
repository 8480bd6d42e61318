#pragma once

#include <core/error.h>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QUrl;

namespace ivra::firebase {
class FirebaseApp;
}

namespace ivra::backend {

// What a completed Google sign-in hands over for the account service.
struct GoogleSignInAuthentication {
    QString idToken;
    QString accessToken;
};

// The Google sign-in client. A provider that cannot run here answers "operation-not-allowed",
// which the sign-in shows like an account error; other errors reach the caller.
class GoogleSignInProvider {
public:
    explicit GoogleSignInProvider(QStringList scopes)
        : m_scopes(std::move(scopes))
    {
    }
    virtual ~GoogleSignInProvider() = default;

    [[nodiscard]] const QStringList &scopes() const { return m_scopes; }

    [[nodiscard]] virtual QCoro::Task<Result<void>> signOut() = 0;
    // Absent when the user cancelled or no authentication came back.
    [[nodiscard]] virtual QCoro::Task<Result<std::optional<GoogleSignInAuthentication>>> signIn() = 0;

private:
    QStringList m_scopes;
};

// The scopes the app asks Google for.
[[nodiscard]] QStringList googleSignInScopes();

// The provider of this device: the browser flow, opening its pages with openBrowser (false when
// nothing could), when app runs on the cloud backend with a Google client configured; otherwise
// there is no Google sign-in, and it says so.
[[nodiscard]] std::shared_ptr<GoogleSignInProvider> makeDeviceGoogleSignInProvider(
    firebase::FirebaseApp &app, std::function<bool(const QUrl &)> openBrowser);

} // namespace ivra::backend
