#include <host_args.h>

#include <gtest/gtest.h>

using namespace ivra::host;

TEST(HostArgsTest, LaunchRequestsBecomeLocationNotificationAndScreenshot)
{
    struct Case {
        QStringList args;
        QString location;
        QString link;
        QString notification;
        QString screenshot;
    };
    const Case cases[] = {
        {{}, {}, {}, {}, {}},
        {{"ivraai:///scanner4"}, "/scanner4", "ivraai:///scanner4", {}, {}},
        {{"ivraai://app/w?a=cards&id=x%20y"}, "/w?a=cards&id=x%20y", "ivraai://app/w?a=cards&id=x%20y", {}, {}},
        {{"ivraai://app"}, "/", "ivraai://app", {}, {}},
        {{"ivraai:w"}, "/w", "ivraai:w", {}, {}},
        {{"--location", "/scanner4"}, "/scanner4", "ivraai://app/scanner4", {}, {}},
        {{"--location=/chat?x=1"}, "/chat?x=1", "ivraai://app/chat?x=1", {}, {}},
        {{"--notification", R"({"type":"ready","id":"l1"})"}, {}, {}, R"({"type":"ready","id":"l1"})", {}},
        {{"--screenshot", "out/first.png", "ivraai:///home"}, "/home", "ivraai:///home", {}, "out/first.png"},
    };
    for (const Case &c : cases) {
        const auto parsed = parseHostArgs(c.args);
        ASSERT_TRUE(parsed) << qPrintable(c.args.join(' ')) << ": " << qPrintable(parsed.error().message);
        EXPECT_EQ(parsed->location, c.location) << qPrintable(c.args.join(' '));
        EXPECT_EQ(parsed->link, c.link);
        EXPECT_EQ(parsed->notification, c.notification);
        EXPECT_EQ(parsed->screenshotPath, c.screenshot);
    }
}

TEST(HostArgsTest, RefusesOtherSchemesAndMalformedRequests)
{
    const QStringList cases[] = {
        {"https://example.com/w"},
        {"file:///etc/passwd"},
        {"IVRA"},
        {"ivraai:///a", "ivraai:///b"},
        {"ivraai:///a", "--location", "/b"},
        {"--location", "scanner4"},
        {"--location"},
        {"--notification", "not json"},
        {"--notification", "[1,2]"},
        {"--screenshot", ""},
        {"--unknown"},
    };
    for (const QStringList &args : cases) {
        const auto parsed = parseHostArgs(args);
        ASSERT_FALSE(parsed) << qPrintable(args.join(' '));
        EXPECT_EQ(parsed.error().code, QStringLiteral("invalid-argument"));
        EXPECT_FALSE(parsed.error().message.isEmpty());
    }
    EXPECT_TRUE(parseHostArgs({"https://x"}).error().message.contains(QStringLiteral("https")));
}
