/*
 * Checks how command-line arguments become a launch request, with one table of cases in each test.
 * Accepted lists must produce the right value in each field, and refused ones must fail with the
 * code "invalid-argument" and a message that isn't empty. A separate yes-or-no check,
 * asksForPasswordReset, looks only for the reset option and also says yes to a list that
 * parseHostArgs refuses. The tests share no state, and each row is a fresh call.
 */
#include <host_args.h>

#include <gtest/gtest.h>

using namespace ivra::host;

TEST(HostArgsTest, LaunchRequestsBecomeLocationNotificationScreenshotOrPasswordReset)
{
    // A field left as {} must come back as an empty string, so each row also shows that its option
    // doesn't spill into the other fields.
    struct Case {
        QStringList args;
        QString location;
        QString link;
        QString notification;
        QString screenshot;
        QString resetPassword = {};
    };
    const Case cases[] = {
        { {}, {}, {}, {}, {} },
        { { "ivraai:///scanner4" }, "/scanner4", "ivraai:///scanner4", {}, {} },
        { { "ivraai://app/w?a=cards&id=x%20y" }, "/w?a=cards&id=x%20y", "ivraai://app/w?a=cards&id=x%20y", {}, {} },
        { { "ivraai://app" }, "/", "ivraai://app", {}, {} },
        { { "ivraai:w" }, "/w", "ivraai:w", {}, {} },
        { { "--location", "/scanner4" }, "/scanner4", "ivraai://app/scanner4", {}, {} },
        { { "--location=/chat?x=1" }, "/chat?x=1", "ivraai://app/chat?x=1", {}, {} },
        { { "--notification", R"({"type":"ready","id":"l1"})" }, {}, {}, R"({"type":"ready","id":"l1"})", {} },
        { { "--screenshot", "out/first.png", "ivraai:///home" }, "/home", "ivraai:///home", {}, "out/first.png" },
        { { "--reset-password", "lina@example.com" }, {}, {}, {}, {}, "lina@example.com" },
        { { "--reset-password= Lina@Example.com " }, {}, {}, {}, {}, "Lina@Example.com" },
    };
    for (const Case &c : cases) {
        const auto parsed = parseHostArgs(c.args);
        // A refused row has no value to read, so the test must stop here before the checks below
        // dereference it.
        ASSERT_TRUE(parsed) << qPrintable(c.args.join(' ')) << ": " << qPrintable(parsed.error().message);
        EXPECT_EQ(parsed->location, c.location) << qPrintable(c.args.join(' '));
        EXPECT_EQ(parsed->link, c.link);
        EXPECT_EQ(parsed->notification, c.notification);
        EXPECT_EQ(parsed->screenshotPath, c.screenshot);
        EXPECT_EQ(parsed->resetPasswordEmail, c.resetPassword);
    }
}

TEST(HostArgsTest, RefusesOtherSchemesAndMalformedRequests)
{
    // A request holds at most one location, whether given as a link or with --location, and that
    // location starts with a slash. A notification must be a JSON object, so the valid array [1,2]
    // is refused too. A password reset can't be combined with a link, a location, a screenshot or
    // a second reset.
    const QStringList cases[] = {
        { "https://example.com/w" },
        { "file:///etc/passwd" },
        { "IVRA" },
        { "ivraai:///a", "ivraai:///b" },
        { "ivraai:///a", "--location", "/b" },
        { "--location", "scanner4" },
        { "--location" },
        { "--notification", "not json" },
        { "--notification", "[1,2]" },
        { "--screenshot", "" },
        { "--unknown" },
        { "--reset-password" },
        { "--reset-password", " " },
        { "--reset-password", "a@example.com", "--location", "/w" },
        { "--reset-password", "a@example.com", "ivraai:///w" },
        { "--screenshot", "f.png", "--reset-password", "a@example.com" },
        { "--reset-password", "a@example.com", "--reset-password", "b@example.com" },
    };
    for (const QStringList &args : cases) {
        const auto parsed = parseHostArgs(args);
        ASSERT_FALSE(parsed) << qPrintable(args.join(' '));
        EXPECT_EQ(parsed.error().code, QStringLiteral("invalid-argument"));
        EXPECT_FALSE(parsed.error().message.isEmpty());
    }
    // The message has to name the refused scheme.
    EXPECT_TRUE(parseHostArgs({ "https://x" }).error().message.contains(QStringLiteral("https")));
}

TEST(HostArgsTest, PasswordResetIsToldApartBeforeQtTakesItsArguments)
{
    // Only the exact option name counts, alone or with "=value", at whatever position. So
    // /reset-password as a location and the longer --reset-passwords both give false. Arguments
    // meant for Qt, such as -platform, may still stand in front of it.
    const std::pair<QStringList, bool> cases[] = {
        { { "--reset-password", "a@example.com" }, true },
        { { "--reset-password=a@example.com" }, true },
        { { "-platform", "offscreen", "--reset-password", "a@example.com" }, true },
        { { "--reset-password" }, true },
        { {}, false },
        { { "--location", "/w" }, false },
        { { "--location", "/reset-password" }, false },
        { { "--reset-passwords" }, false },
    };
    for (const auto &[args, asks] : cases)
        EXPECT_EQ(asksForPasswordReset(args), asks) << qPrintable(args.join(' '));
}
