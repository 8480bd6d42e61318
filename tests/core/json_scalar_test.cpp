/*
 * Checks how single JSON values turn into a Value, running each case under both ways of treating
 * unsigned numbers too wide for a signed 64-bit integer.
 */
#include <core/json_scalar.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace ivra;

namespace {

using Json = nlohmann::ordered_json;

struct ScalarCase {
    const char *json;
    // An empty optional means the JSON has no scalar reading, as for arrays and objects; JSON null
    // is a present Value that is itself null.
    std::optional<Value> asDouble; // WideUnsigned::Double
    std::optional<Value> asAbsent; // WideUnsigned::Absent
};

TEST(JsonScalarTest, ScalarsKeepTheirKindAndWideUnsignedFollowsTheCaller)
{
    // Only 18446744073709551615 differs between the columns: it exceeds the signed maximum
    // 9223372036854775807, so it becomes a double or nothing.
    const ScalarCase cases[] = {
        { "null", Value(), Value() },
        { "true", true, true },
        { "-7", -7, -7 },
        { "3.0", 3.0, 3.0 },
        { "9223372036854775807", Value(qint64(9223372036854775807)), Value(qint64(9223372036854775807)) },
        { "18446744073709551615", 18446744073709551615.0, std::nullopt },
        { "\"Ünï\"", QStringLiteral("Ünï"), QStringLiteral("Ünï") },
        { "[1]", std::nullopt, std::nullopt },
        { "{\"a\":1}", std::nullopt, std::nullopt },
    };
    for (const ScalarCase &c : cases) {
        SCOPED_TRACE(c.json);
        const Json json = Json::parse(c.json);
        const std::optional<Value> asDouble = valueFromJsonScalar(json, WideUnsigned::Double);
        const std::optional<Value> asAbsent = valueFromJsonScalar(json, WideUnsigned::Absent);
        EXPECT_EQ(asDouble, c.asDouble);
        EXPECT_EQ(asAbsent, c.asAbsent);
        // Value's equality takes 3 == 3.0, so the kinds are compared on their own.
        if (asDouble && c.asDouble) {
            EXPECT_EQ(asDouble->type(), c.asDouble->type());
        }
    }
}

} // namespace
