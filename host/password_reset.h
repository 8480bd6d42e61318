#pragma once

#include <QString>

namespace ivra::host {

class TerminalPrompt;

// `ivra --reset-password EMAIL`: the embedded backend sends no reset mail, so the owner of the
// machine sets a new password for one of its accounts from a terminal. Asks for it twice, stores
// its salted hash (which ends the account's saved sign-ins) and returns the exit status: 0 when
// the password was set, 1 when not, with the reason told on the prompt.
[[nodiscard]] int resetPassword(
    const QString &projectDir, const QString &email, TerminalPrompt &prompt, int hashIterations);

} // namespace ivra::host
