/*
 * Decides, without any interface or network code, whether the e-mail form may be sent, whether a
 * sign-in made a new account, and what a refused reset request shows. Problems come back as text
 * keys for the caller to look up, not as finished sentences.
 */
#include "sign_in_checks.h"

#include <base/ecma_regex.h>

#include <QRegularExpression>

#include <cstdlib>

namespace ivra::sign_in {

namespace {
constexpr qint64 kMicrosPerMinute = 60LL * 1000 * 1000;
} // namespace

bool isIvraEmail(const QString &email)
{
    // Built on the first call and reused after that.
    static const QRegularExpression pattern = base::ecmaRegex(kIvraEmailPattern);
    return pattern.match(email).hasMatch();
}

std::optional<QString> emailFormProblem(
    const QString &email, const QString &password, const QString &confirmation, bool signUp)
{
    if (!isIvraEmail(base::trimSpace(email)))
        return QStringLiteral("bad_email");
    // Counts UTF-16 units of the untrimmed password: 5 fails, 6 passes, and spaces at the ends
    // count.
    if (password.size() < kMinPasswordLength)
        return QStringLiteral("short_pw");
    if (signUp && confirmation != password)
        return QStringLiteral("no_match");
    return std::nullopt;
}

bool isNewAccount(std::optional<Timestamp> creationTime, qint64 nowMicros, bool signUp)
{
    if (!creationTime)
        return signUp;
    // Whole minutes, cut toward zero like the difference's own minute count.
    const qint64 minutes = (nowMicros - creationTime->micros) / kMicrosPerMinute;
    // 119 seconds cut to 1 minute, so the account is new; 120 seconds make 2 and it isn't. A
    // creation time 119 seconds ahead of the clock gives -1 and is new as well.
    return std::llabs(minutes) < kNewAccountMinutes;
}

ResetOutcome resetOutcome(const Error &error)
{
    const QString &code = error.code;
    if (code == codes::kUserNotFound)
        return { true, {} };
    if (code == codes::kInvalidEmail)
        return { false, QStringLiteral("bad_email") };
    if (code == codes::kTooManyRequests)
        return { false, QStringLiteral("too_many") };
    if (code == codes::kNetworkRequestFailed)
        return { false, QStringLiteral("offline") };
    // Codes not named above all end in the general message.
    return { false, QStringLiteral("failed") };
}

} // namespace ivra::sign_in
