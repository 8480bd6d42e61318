/*
 * Checks that numbers taken from service replies are held to a range, first on the helpers alone
 * and then through CloudAuth against a local HTTP server. The server counts token requests,
 * because a lifetime that overflowed could look expired already and cause a refresh on each read.
 */
#include "services_fixture.h"

#include <support/local_http_server.h>

#include <firebase/cloud/cloud_auth.h>
#include <firebase/service_bounds.h>

#include <limits>

using namespace ivra;
using namespace ivra::firebase;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

} // namespace

TEST(ServiceBounds, WholeNumbersAreHeldToTheirRange)
{
    struct Case {
        Value value;
        qint64 expected;
    };
    // A whole number outside the range goes to the nearer bound, even with more digits than qint64
    // can hold. A value that cannot be read as one gives the fallback; -1 lies outside 0 to 86400,
    // so it can't be mistaken for a bound.
    const Case cases[] = {
        { Value(qint64(3600)), 3600 },
        { Value(QStringLiteral("3600")), 3600 },
        { Value(QStringLiteral(" 42 ")), 42 },
        { Value(kMax), 86400 },
        { Value(kMin), 0 },
        { Value(QStringLiteral("99999999999999999999999999")), 86400 },
        { Value(QStringLiteral("-99999999999999999999999999")), 0 },
        { Value(QStringLiteral("-5")), 0 },
        { Value(1e300), -1 },
        { Value(QStringLiteral("12abc")), -1 },
        { Value(), -1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(boundedWholeNumber(c.value, 0, 86400, -1), c.expected) << c.value.toJsonText().toStdString();
}

TEST(ServiceBounds, WireTimesStayInsideTheYearsTheServiceNames)
{
    // One second is 1,000,000 microseconds and 500,000,000 nanoseconds are 500,000 more.
    EXPECT_EQ(boundedMicros(1, 500'000'000), 1'500'000);
    // kMax seconds in microseconds do not fit a qint64, so a plain product would overflow; the
    // limit itself is expected.
    EXPECT_EQ(boundedMicros(kMax, 999'999'999), kMaxServiceMicros);
    EXPECT_EQ(boundedMicros(kMin, -1), kMinServiceMicros);
    EXPECT_EQ(boundedMillisTime(Value(QStringLiteral("1700000000123"))).micros, 1'700'000'000'123'000);
    // The input counts whole milliseconds, so the limit loses its last three digits: dividing by
    // 1000 and multiplying back gives the same rounding.
    EXPECT_EQ(boundedMillisTime(Value(kMax)).micros, kMaxServiceMicros / 1000 * 1000);
}

class CloudAuthRepliesTest : public ServicesTest { };

// An accounts service answering every sign-in with an absurd token lifetime and account times.
TEST_F(CloudAuthRepliesTest, AHugeTokenLifetimeNeitherOverflowsNorRefreshesEveryRead)
{
    for (const QByteArray &expiresIn : { QByteArray("\"9223372036854775807\""), QByteArray("9223372036854775807"),
             QByteArray("\"1e400\""), QByteArray("\"3600\"") }) {
        // Declared before the server, whose handler holds a reference to it, so it is destroyed
        // after the server.
        int refreshes = 0;
        test::LocalHttpServer server([&](test::LocalHttpExchange &exchange) {
            const QByteArray path = exchange.request().path;
            if (path.contains("/v1/token"))
                ++refreshes;
            // One body serves both sign-in and token requests: it carries each field in camel case
            // and in snake case.
            const QByteArray body = path.contains("accounts:lookup")
                ? QByteArray(R"({"users": [{"localId": "u1", "email": "a@example.com",
                      "createdAt": "99999999999999999999", "lastLoginAt": "-99999999999999999999"}]})")
                : R"({"idToken": "id-1", "refreshToken": "refresh-1", "id_token": "id-2",
                      "refresh_token": "refresh-2", "expiresIn": )"
                    + expiresIn + R"(, "expires_in": )" + expiresIn + "}";
            exchange.respond(200, { { "Content-Type", "application/json" } }, body);
        });
        CloudAuth auth(dataDir(), IdentityToolkit(QStringLiteral("key"), Result<QUrl>(server.url())));
        const auto user = await(auth.signInWithEmailAndPassword("a@example.com", "secret-pw1"));
        ASSERT_TRUE(user) << user.error().toString().toStdString();
        EXPECT_EQ(user->creationTime.micros, kMaxServiceMicros / 1000 * 1000);
        EXPECT_EQ(user->lastSignInTime.micros, kMinServiceMicros / 1000 * 1000);
        // Five reads straight after the sign-in must all be served by the token it brought,
        // whatever lifetime came with it.
        for (int read = 0; read < 5; ++read)
            EXPECT_TRUE(await(auth.getIdToken()));
        EXPECT_EQ(refreshes, 0) << expiresIn.toStdString();
        EXPECT_TRUE(await(auth.signOut()));
    }
}
