#pragma once

#include <core/error.h>
#include <core/value.h>

#include <QString>

#include <optional>

namespace ivra::sign_in {

// No blanks or "@" in the parts, a dot and at least two characters after it.
inline constexpr char16_t kIvraEmailPattern[] = uR"(^[^\s@]+@[^\s@]+\.[^\s@]{2,}$)";
inline constexpr int kMinPasswordLength = 6;
// A provider's account made this recently counts as made by this sign-in.
inline constexpr qint64 kNewAccountMinutes = 2;

// Whether an already trimmed address matches kIvraEmailPattern.
[[nodiscard]] bool isIvraEmail(const QString &email);

// The text key of the first check the e-mail form fails, in the order the student reads them:
// "bad_email", "short_pw", then (sign-up only) "no_match"; absent when the form may be sent.
// The e-mail is trimmed here, the password never.
[[nodiscard]] std::optional<QString> emailFormProblem(
    const QString &email, const QString &password, const QString &confirmation, bool signUp);

// Whether a provider sign-in made the account: created less than kNewAccountMinutes whole
// minutes from now, either way; without a creation time the page's mode decides.
[[nodiscard]] bool isNewAccount(std::optional<Timestamp> creationTime, qint64 nowMicros, bool signUp);

// What the reset sheet shows after a refused request: the done state (true) or an error text
// key. "user-not-found" shows done, so the sheet never tells whether an account exists.
struct ResetOutcome {
    bool done = false;
    QString errorKey;
};
[[nodiscard]] ResetOutcome resetOutcome(const Error &error);

} // namespace ivra::sign_in
