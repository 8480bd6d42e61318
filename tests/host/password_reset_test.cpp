/*
 * Runs resetPassword on an account store in a temporary folder, with string streams in place of
 * the terminal. The fixture inserts one account with one session, and reset() feeds in the typed
 * text and keeps the output. The tests then compare the exit status, the output and what the
 * fixture's own store object reads back. Status 0 goes with a changed password and an ended
 * session, status 1 with both left as they were.
 */
#include <password_reset.h>
#include <terminal_prompt.h>

#include <firebase/embedded/account_store.h>

#include <QFile>
#include <QTemporaryDir>

#include <sstream>

#include <gtest/gtest.h>

using namespace ivra::host;
using namespace ivra::firebase;

namespace {

// A tiny count keeps hashing quick. It is also passed to resetPassword, so a test can check that
// the new hash carries it.
constexpr int kIterations = 3;
const QString kEmail = QStringLiteral("lina@example.com");
const QString kOldPassword = QStringLiteral("old-secret");
const QByteArray kSession = QByteArrayLiteral("session-hash");

// A project folder with one account that has a saved sign-in.
class PasswordResetTest : public ::testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests can count on the
    // account and its session being there.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_store.open().ok());
        AccountRecord record;
        record.uid = QStringLiteral("uid-lina");
        record.email = kEmail;
        record.password = PasswordHash::create(kOldPassword, kIterations);
        ASSERT_TRUE(m_store.insert(record).ok());
        ASSERT_TRUE(m_store.addSession(kSession, record.uid, 1).ok());
    }

    // The exit status; what the terminal showed goes to m_shown.
    int reset(const QString &email, const std::string &typed, const QString &projectDir = {})
    {
        // The typed text is all the input there is, so a missing second line meets the end of
        // input. Each call replaces m_shown, which holds the last run only.
        std::istringstream in(typed);
        std::ostringstream out;
        TerminalPrompt prompt(in, out);
        const int status = resetPassword(projectDir.isEmpty() ? m_dir.path() : projectDir, email, prompt, kIterations);
        m_shown = QString::fromStdString(out.str());
        return status;
    }

    // Unwraps both the store's result and the account inside it without a check, which works
    // because SetUp has inserted kEmail.
    [[nodiscard]] PasswordHash storedPassword() const { return (*m_store.findByEmail(kEmail))->password; }

    // The folder must be declared before the store, whose initializer reads its path. Destruction
    // runs the other way round, so the store goes before its folder.
    QTemporaryDir m_dir;
    AccountStore m_store { AccountStore::pathIn(m_dir.path()) };
    QString m_shown;
};

TEST_F(PasswordResetTest, SetsTheNewPasswordAndEndsSavedSignIns)
{
    // The address differs from the stored one in case, and the second entry ends in \r\n; neither
    // may matter.
    EXPECT_EQ(reset(QStringLiteral("Lina@Example.com"), "new-secret\nnew-secret\r\n"), 0) << qPrintable(m_shown);
    EXPECT_TRUE(storedPassword().matches(QStringLiteral("new-secret")));
    EXPECT_FALSE(storedPassword().matches(kOldPassword));
    EXPECT_EQ(storedPassword().iterations, kIterations);
    EXPECT_EQ(*m_store.sessionUid(kSession), std::nullopt);
    // The exact match shows that the typed passwords aren't printed. Both prompts share a line
    // because the typed newline is only in the input stream.
    EXPECT_EQ(m_shown,
        "New password for lina@example.com: Type it again: "
        "The password of lina@example.com is set. Sign in with it in the app.\n");
}

TEST_F(PasswordResetTest, AnythingButTwoEqualEntriesForAKnownAccountChangesNothing)
{
    struct Case {
        const char *name;
        QString email;
        std::string typed;
        QString said;
    };
    // Two empty lines count as equal entries and fail on length, while no input at all has its own
    // message. "12345" is one character short of the limit, and "new-secreT" differs only in the
    // case of its last letter.
    const Case cases[] = {
        { "unknown e-mail", "nobody@example.com", "new-secret\nnew-secret\n",
            "No account in " + m_dir.path() + " has the e-mail address nobody@example.com." },
        { "entries differ", kEmail, "new-secret\nnew-secreT\n", "The two entries differ; nothing changed." },
        { "too short", kEmail, "12345\n12345\n", "The password needs at least 6 characters; nothing changed." },
        { "empty", kEmail, "\n\n", "The password needs at least 6 characters; nothing changed." },
        { "input ended", kEmail, "", "No password was given; nothing changed." },
        { "not repeated", kEmail, "new-secret\n", "The password was not repeated; nothing changed." },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(reset(c.email, c.typed), 1) << c.name;
        // For a known account the prompts come before the message, so only the end of the output
        // is compared.
        EXPECT_TRUE(m_shown.endsWith(c.said + u'\n')) << c.name << ": " << qPrintable(m_shown);
        EXPECT_TRUE(storedPassword().matches(kOldPassword)) << c.name;
        EXPECT_EQ(*m_store.sessionUid(kSession), QStringLiteral("uid-lina")) << c.name;
    }
    // An unknown address is told before any password is asked for.
    reset(QStringLiteral("nobody@example.com"), "");
    EXPECT_FALSE(m_shown.contains(QStringLiteral("password for")));
}

TEST_F(PasswordResetTest, AFolderWithoutAccountsStaysWithoutThem)
{
    QTemporaryDir empty;
    // The account exists in the fixture's folder but not in this one, and the failed reset must
    // not leave a new store file behind.
    EXPECT_EQ(reset(kEmail, "new-secret\nnew-secret\n", empty.path()), 1);
    EXPECT_TRUE(m_shown.startsWith(QStringLiteral("No account in ")));
    EXPECT_FALSE(QFile::exists(AccountStore::pathIn(empty.path())));
}

} // namespace
