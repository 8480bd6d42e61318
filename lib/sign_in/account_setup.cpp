/*
 * Fills in a user's document once sign-in has succeeded. setUpSignedInAccount first writes the
 * starting values of a new account and waits for them, then starts the onboarding save and, for a
 * new account, the "addUser" call without waiting. The onboarding data is gathered from the
 * preferences and the app state into a ValueMap before the saving task starts, so that task works
 * on its own copy.
 */
#include "account_setup.h"

#include <backend/auth/auth_util.h>
#include <backend/cloud/cloud_calls.h>
#include <backend/records/users_record.h>
#include <base/app_state.h>
#include <base/ecma_regex.h>

#include <core/clock.h>
#include <core/detached.h>
#include <core/preferences.h>
#include <sign_in/sign_in_log.h>

namespace ivra::sign_in {

namespace {

const QString kWelcomeMajor = QStringLiteral("Welcome");

// The level the flow stored as decimal text; absent when it is not a whole number.
std::optional<qint64> parseLevel(const std::optional<QString> &text)
{
    // Text that is not a whole decimal number, such as "2.5" or an empty text, counts as no level.
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 level = base::trimSpace(*text).toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(level) : std::nullopt;
}

void merge(ValueMap &into, const ValueMap &from)
{
    for (const auto &[key, value] : from)
        into.insert(key, value);
}

ValueList emailSubscription(const QString &email)
{
    return { ValueMap { { "type", "Email" }, { "token", email } } };
}

// Takes the map by value because the task can outlive its caller when it is started detached.
QCoro::Task<> saveOnboardingProfile(ValueMap data)
{
    const std::optional<firebase::DocumentRef> user = backend::currentUserReference();
    if (data.isEmpty() || !user)
        co_return;
    const Result<void> written = co_await user->update(data);
    if (!written)
        log(lcSignIn(), QStringLiteral("Onboarding profile not saved: ") + written.error().toString());
}

} // namespace

ValueMap onboardingProfileData(const Preferences &prefs, const base::FFAppState &state, bool withName)
{
    // Country and university are tested for presence only, so a stored empty text is still
    // written.
    const std::optional<QString> country = prefs.getString(QStringLiteral("ivra_country"));
    const std::optional<QString> university = prefs.getString(QStringLiteral("ivra_uni"));
    const std::optional<qint64> level = parseLevel(prefs.getString(QStringLiteral("ivra_level")));
    const QString major = state.studentsMajor();
    const QString name = base::trimSpace(state.userName());

    ValueMap data;
    if (country)
        data.insert("country", *country);
    if (university)
        data.insert("university", *university);
    if (level)
        data.insert("studyLevel", *level);
    if (!major.isEmpty() && major != kWelcomeMajor)
        data.insert("major", major);
    // createUsersRecordData supplies the field's key, so the name is stored under the same key as
    // in newAccountData.
    if (withName && !name.isEmpty())
        merge(data, backend::createUsersRecordData({ .displayName = name }));
    return data;
}

// Not a coroutine itself: it runs to the end before returning the task. As a coroutine it would
// hold references to prefs and state across its waits.
QCoro::Task<> ivraSaveOnboardingProfile(const Preferences &prefs, const base::FFAppState &state, bool withName)
{
    // The answers are read here, so the task keeps no reference to prefs or state.
    return saveOnboardingProfile(onboardingProfileData(prefs, state, withName));
}

ValueMap newAccountData(const QString &userName, Timestamp now)
{
    // A blank name leaves displayName unset in the fields, so no empty name is passed on to the
    // record.
    backend::UsersRecordFields fields { .streak = 1, .lastVisit = now, .numberOfProbelms = 0 };
    const QString name = base::trimSpace(userName);
    if (!name.isEmpty())
        fields.displayName = name;
    return backend::createUsersRecordData(fields);
}

QCoro::Task<> setUpSignedInAccount(SignInServices services, bool newAccount)
{
    const backend::AppHandle app(&services.firebase);
    if (newAccount) {
        // Awaited before the onboarding save starts, so the two updates of the same document do
        // not overlap. With no user reference the step is skipped and the rest still runs.
        if (const std::optional<firebase::DocumentRef> user = backend::currentUserReference()) {
            const ValueMap data = newAccountData(services.state.userName(), Timestamp { clock().nowMicros() });
            [[maybe_unused]] const Result<void> updated = co_await user->update(data);
        }
    }
    // newAccount doubles as withName: for a returning account the app state's name is left out of
    // the update.
    startDetached(ivraSaveOnboardingProfile(services.prefs, services.state, newAccount), lcSignIn(),
        QStringLiteral("Onboarding profile"));
    if (newAccount) {
        // The user id and email are read now, before the detached call starts, and travel inside
        // input.
        ValueMap input { { "user_id", backend::currentUserUid() },
            { "subscriptions", emailSubscription(backend::currentUserEmail()) } };
        startDetached(backend::makeCloudCall(app, QStringLiteral("addUser"), std::move(input)), lcSignIn(),
            QStringLiteral("addUser"));
    }
}

} // namespace ivra::sign_in
