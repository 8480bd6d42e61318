/*
 * Replaces one account's password in a dialogue on the prompt and writes to the store only in the
 * last step. Every check before it leaves through the fail lambda, which tells the reason and
 * gives exit status 1, so a refusal leaves the stored password as it was. The account is looked up
 * before the first question, so nobody types a password for an address that is unknown.
 */
#include "password_reset.h"

#include "terminal_prompt.h"

#include <firebase/auth.h>
#include <firebase/embedded/account_store.h>

#include <QFile>

namespace ivra::host {

int resetPassword(const QString &projectDir, const QString &email, TerminalPrompt &prompt, int hashIterations)
{
    const auto fail = [&prompt](const QString &reason) {
        prompt.say(reason);
        return 1;
    };
    // Accounts keep their address in lower case.
    const QString address = email.toLower();
    const QString path = firebase::AccountStore::pathIn(projectDir);
    const QString unknown = QStringLiteral("No account in %1 has the e-mail address %2.").arg(projectDir, address);
    // Checked first so that a mistyped folder or address creates no accounts database.
    if (!QFile::exists(path))
        return fail(unknown);
    firebase::AccountStore store(path);
    if (const auto opened = store.open(); !opened)
        return fail(QStringLiteral("Cannot open the accounts in %1: %2").arg(path, opened.error().message));
    const auto found = store.findByEmail(address);
    if (!found)
        return fail(QStringLiteral("Cannot read the accounts in %1: %2").arg(path, found.error().message));
    // Two layers: the result above fails when the store cannot be read, while an empty value
    // inside a good result means that no account has this address.
    if (!*found)
        return fail(unknown);

    const auto password = prompt.askHidden(QStringLiteral("New password for %1: ").arg(address));
    if (!password)
        return fail(QStringLiteral("No password was given; nothing changed."));
    // Checked before the repetition, so a short entry ends the run without a second question.
    if (password->size() < firebase::Auth::kMinPasswordLength)
        return fail(QStringLiteral("The password needs at least %1 characters; nothing changed.")
                        .arg(firebase::Auth::kMinPasswordLength));
    const auto repeated = prompt.askHidden(QStringLiteral("Type it again: "));
    if (!repeated)
        return fail(QStringLiteral("The password was not repeated; nothing changed."));
    if (*repeated != *password)
        return fail(QStringLiteral("The two entries differ; nothing changed."));

    // The account is named by the uid of the record just found, not by the typed address.
    const auto set = store.setPassword((*found)->uid, firebase::PasswordHash::create(*password, hashIterations));
    if (!set)
        return fail(QStringLiteral("Cannot store the new password: ") + set.error().message);
    prompt.say(QStringLiteral("The password of %1 is set. Sign in with it in the app.").arg(address));
    return 0;
}

} // namespace ivra::host
