/*
 * Turns locations into text and back, reads links as they are found in the wild, and matches paths
 * against route patterns. Text given as a value must survive the escaping unchanged, and a
 * RouteTable gives back a location only when the name is known and each path parameter has a
 * value.
 */
#include <ui/navigation/location.h>
#include <ui/navigation/route_table.h>

#include <gtest/gtest.h>

namespace ivra::ui {
namespace {

TEST(LocationTest, QueryValuesSurviveTheRoundTrip)
{
    // Makes 300,000 characters that include "+", "/" and "=", so both the length and the
    // characters with a meaning in a query are tried.
    QString photo;
    for (int i = 0; i < 50'000; ++i)
        photo += QStringLiteral("ab+/=9");
    const QString values[] = {
        QStringLiteral("a+b c"),
        QStringLiteral("x&y=z"),
        QStringLiteral("50% off"),
        QStringLiteral("üß/?#"),
        QString(),
        photo,
    };
    for (const QString &value : values) {
        // The key holds "&" and "=", so keys need escaping just as values do.
        const Location location { QStringLiteral("/soltiionpage2"), { { QStringLiteral("k&="), value } } };
        const Location back = Location::parse(location.toString());
        EXPECT_EQ(back.path, location.path);
        // The message quotes 20 characters, as the long value would flood the output.
        EXPECT_EQ(back.query, location.query) << value.left(20).toStdString();
    }
}

TEST(LocationTest, ParsesWhatLinksAndPeopleWrite)
{
    struct Case {
        const char *text;
        const char *path;
        ParameterList query;
    };
    const Case cases[] = {
        { "", "/", {} },
        { "/a/", "/a", {} },
        { "/a%20b", "/a b", {} },
        { "/a?x=1#top", "/a", { { "x", "1" } } },
        { "/a?q=a+b", "/a", { { "q", "a b" } } },
        { "/a?x=1&y&x=2", "/a", { { "x", "2" }, { "y", "" } } },
        { "ivraai://app/w?action=tutor", "/w", { { "action", "tutor" } } },
        { "ivraai://w", "/", {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const Location location = Location::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(location.path, QString::fromUtf8(c.path));
        EXPECT_EQ(location.query, c.query);
    }
}

TEST(RouteTableTest, MatchesPathsAndBuildsNamedLocations)
{
    const RouteTable table({
        { .name = QStringLiteral("_initialize"), .path = QStringLiteral("/") },
        { .name = QStringLiteral("quiz1"), .path = QStringLiteral("/quiz1") },
        { .name = QStringLiteral("user"), .path = QStringLiteral("/users/:uid/recording/:id") },
    });

    EXPECT_EQ(table.match(QStringLiteral("/"))->route->name, QStringLiteral("_initialize"));
    EXPECT_FALSE(table.match(QStringLiteral("/Quiz1"))) << "paths are case-sensitive";
    EXPECT_FALSE(table.match(QStringLiteral("/quiz1/more")));
    const auto user = table.match(QStringLiteral("/users/U1/recording/R1"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->pathParameters, (ParameterList { { "uid", "U1" }, { "id", "R1" } }));

    // Left unescaped, the "&" would split the value into two parameters when the location is
    // parsed again.
    EXPECT_EQ(table.location(QStringLiteral("quiz1"), {}, { { "feedback", "a&b" } }),
        QStringLiteral("/quiz1?feedback=a%26b"));
    EXPECT_EQ(table.location(QStringLiteral("user"), { { "uid", "U 1" }, { "id", "R1" } }, {}),
        QStringLiteral("/users/U%201/recording/R1"));
    EXPECT_FALSE(table.location(QStringLiteral("user"), { { "uid", "U1" } }, {})) << "a path parameter is missing";
    EXPECT_FALSE(table.location(QStringLiteral("nowhere"), {}, {}));
}

} // namespace
} // namespace ivra::ui
