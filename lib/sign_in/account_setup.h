#pragma once

#include <sign_in/sign_in_services.h>

#include <core/value.h>

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra {
class Preferences;
}
namespace ivra::base {
class FFAppState;
}

namespace ivra::sign_in {

// The onboarding answers as a user-document update: "country", "university", "studyLevel" (an
// integer) and "major", each only when the flow left one ("Welcome" is the app state's default
// major, not an answer), and with withName the trimmed user name as "display_name" when it has
// more than blanks.
[[nodiscard]] ValueMap onboardingProfileData(const Preferences &prefs, const base::FFAppState &state, bool withName);

// Writes onboardingProfileData to the document of session's signed-in user and returns when the
// write is done; nothing when it is empty or nobody is signed in. A failed write is logged.
QCoro::Task<> ivraSaveOnboardingProfile(
    const Preferences &prefs, const base::FFAppState &state, const backend::Session *session, bool withName = false);

// A new account's starting values. The name goes in only when it has more than blanks, so an
// empty app-state name never replaces the name a provider gave the account.
[[nodiscard]] ValueMap newAccountData(const QString &userName, Timestamp now);

// What every finished sign-in does before the page moves on: a new account gets its starting
// values (awaited; a failure is ignored), then the onboarding answers are saved and a new account
// is registered with "addUser", both started and not awaited.
QCoro::Task<> setUpSignedInAccount(SignInServices services, bool newAccount);

} // namespace ivra::sign_in
