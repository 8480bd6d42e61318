#pragma once

#include <home/api/home_services.h>

#include <core/error.h>

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace ivra {
class Preferences;
}
namespace ivra::base {
class FFAppState;
}
namespace ivra::backend {
class FirebaseAuthManager;
class Session;
} // namespace ivra::backend
namespace ivra::firebase {
class FirebaseApp;
}
namespace ivra::shell {
class AppStateNotifier;
}

// What the settings page does beyond showing itself: the texts and links it hands out, and the
// account steps with the navigation that follows them.
namespace ivra::account {

// What the account steps change: the settings kept on this computer, the sign-in, the router's
// memory of where to go after one, and the local databases; and what the home-screen widgets
// sheet opened from the page works with.
struct AccountServices {
    Preferences &prefs;
    base::FFAppState &state;
    backend::FirebaseAuthManager &auth;
    shell::AppStateNotifier &notifier;
    firebase::FirebaseApp &firebase;
    home::HomeServices home;
    backend::Session &session; // the signed-in student and their user document
    // What the app keeps of a student on this computer beside the backend; erased by a deletion.
    std::function<QCoro::Task<>(QString uid)> eraseStudentTraces;
};

// Where the signed-out student lands after logging out or deleting the account.
inline const QString kSignedOutStartRoute = QStringLiteral("welcomepage1Copy");

inline const QUrl kHelpUrl = QUrl(QStringLiteral("https://ivraai.com"));
inline const QUrl kPrivacyUrl = QUrl(QStringLiteral("https://ivraai.com/privacy"));
inline const QUrl kTermsUrl = QUrl(QStringLiteral("https://www.apple.com/legal/internet-services/itunes/dev/stdeula/"));

// The text "Share IvraAI" hands to the share sheet: Arabic or English.
[[nodiscard]] QString ivraShareText(bool arabic);

// Stores the display name in the app state (persisted as "ff_userName"); the user document is
// left as it is.
void saveUserName(base::FFAppState &state, const QString &name);

// Signs out, forgets any location stored for after a sign-in and goes to the signed-out start.
QCoro::Task<> logOut(AccountServices services, QPointer<QWidget> context);

// Deletes the account. Once it is gone, or once the student was signed out with the rest of it
// owed to their next sign-in, the app moves on to the signed-out start; when the deletion could
// not begin the student stays signed in where they are. A failure has been shown.
QCoro::Task<Result<void>> deleteAccount(AccountServices services, QPointer<QWidget> context);

// For a deletion refused because the last sign-in is too old: signs out and opens the sign-in
// page, which leads back to returnLocation once the student has signed in again.
QCoro::Task<> signInAgain(AccountServices services, QPointer<QWidget> context, QString returnLocation);

} // namespace ivra::account
