/*
 * Checks the sign-in rules as plain functions, with no window or server: form validation, the
 * new-account test, the outcome of a reset and the text lookup. The first three run through tables
 * of cases, and each failure prints the input of its row.
 */
#include <i18n/localizations.h>
#include <sign_in/sign_in_checks.h>
#include <sign_in/sign_in_texts.h>

#include <gtest/gtest.h>

namespace ivra::sign_in {
namespace {

TEST(EmailFormProblem, ChecksInOrderAndStopsAtTheFirst)
{
    // The order of the rules shows in rows that break several at once: "lina@example" with "12345"
    // and no confirmation breaks all three, yet only bad_email is reported.
    const struct {
        const char *email;
        const char *password;
        const char *confirmation;
        bool signUp;
        const char *problem; // empty: the form may be sent
    } cases[] = {
        { "lina@example", "secret1", "secret1", true, "bad_email" }, // no dot after "@"
        { "lina@example.c", "secret1", "secret1", true, "bad_email" }, // one letter after the dot
        { "li na@example.com", "secret1", "secret1", true, "bad_email" },
        { "lina@@example.com", "secret1", "secret1", true, "bad_email" },
        { "lina@example.co", "secret1", "secret1", true, "" }, // two letters are enough
        { "  lina@example.com\t", "secret1", "secret1", true, "" }, // trimmed first
        { "\u00a0lina@example.com", "secret1", "secret1", true, "" }, // a no-break space trims too
        { "lina@example", "12345", "", true, "bad_email" }, // the address is checked first
        { "lina@example.com", "12345", "12345", true, "short_pw" },
        { "lina@example.com", "     ", "     ", false, "short_pw" }, // the password is not trimmed
        { "lina@example.com", "secret1", "secret2", true, "no_match" },
        { "lina@example.com", "secret1", "", false, "" }, // sign-in has no confirmation
    };
    for (const auto &c : cases) {
        const auto problem = emailFormProblem(
            QString::fromUtf8(c.email), QString::fromUtf8(c.password), QString::fromUtf8(c.confirmation), c.signUp);
        // No problem arrives as an empty optional. It becomes an empty string here, which equals
        // the "" in the table.
        EXPECT_EQ(problem.value_or(QString()), QString::fromUtf8(c.problem)) << c.email << " / " << c.password;
    }
}

TEST(IsNewAccount, CreatedLessThanTwoWholeMinutesAgo)
{
    // Times are in microseconds: a minute is 60,000,000. The LL suffix on now is needed because
    // 1.7e15 does not fit in 32 bits.
    constexpr qint64 kMinute = 60LL * 1000 * 1000;
    const qint64 now = 1'700'000'000LL * 1000 * 1000;
    const struct {
        std::optional<qint64> createdAgo;
        bool signUp;
        bool newAccount;
    } cases[] = {
        { 0, false, true },
        { kMinute, false, true },
        { 2 * kMinute - 1, false, true }, // still one whole minute
        { 2 * kMinute, true, false },
        { -kMinute, false, true }, // a clock a little behind
        { std::nullopt, true, true }, // no creation time: the mode decides
        { std::nullopt, false, false },
    };
    for (const auto &c : cases) {
        // The age is turned into a moment before now. An age of 119,999,999 still counts as one
        // whole minute and so as new, 120,000,000 makes two and is old even with signUp set, and a
        // negative age puts the creation after now.
        const auto created = c.createdAgo ? std::optional<Timestamp>(Timestamp { now - *c.createdAgo }) : std::nullopt;
        // In a failure message -1 stands for a missing creation time; the row with the slow clock
        // prints -60000000.
        EXPECT_EQ(isNewAccount(created, now, c.signUp), c.newAccount) << c.createdAgo.value_or(-1);
    }
}

TEST(ResetOutcome, NeverTellsWhetherAnAccountExists)
{
    // An unknown user ends as done with no error key, just like a mail that was sent. The other
    // codes may show an error because they say nothing about whether the account exists.
    const struct {
        const char *code;
        bool done;
        const char *errorKey;
    } cases[] = {
        { "user-not-found", true, "" },
        { "invalid-email", false, "bad_email" },
        { "too-many-requests", false, "too_many" },
        { "network-request-failed", false, "offline" },
        { "internal-error", false, "failed" },
    };
    for (const auto &c : cases) {
        const ResetOutcome outcome = resetOutcome(Error { QString::fromUtf8(c.code), "message", {} });
        EXPECT_EQ(outcome.done, c.done) << c.code;
        EXPECT_EQ(outcome.errorKey, QString::fromUtf8(c.errorKey)) << c.code;
    }
}

TEST(SignInTexts, PickTheInterfaceLanguageAndFillThePlaceholder)
{
    // _x() takes no language argument and reads the one loaded last, so each load() must come
    // before the lookups that depend on it. English is loaded last and stays in place after the
    // test.
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("de")));
    EXPECT_EQ(sign_in::_x(QStringLiteral("in_title")), QString::fromUtf8("Willkommen zurück"));
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
    EXPECT_EQ(sign_in::_x(QStringLiteral("reset_done_s"), QStringLiteral("a@b.co")),
        QStringLiteral("If a@b.co has an IvraAI account, a reset link is on its way. Don't see it? Check your spam "
                       "folder."));
}

} // namespace
} // namespace ivra::sign_in
