/*
 * Checks how the data of a push message turns into values for a page: the JSON text under
 * "parameterData", single typed parameters, document references, and the route values made from
 * them. Malformed JSON and a parameter of the wrong kind give an empty result plus one exact log
 * line, while an absent value gives the same empty result silently. References report differently:
 * a bad one comes back as an error, an absent one as a success that holds no value.
 */
#include <backend/push/push_parameters.h>

#include <core/log.h>

#include <gtest/gtest.h>

namespace ivra::backend {
namespace {

ValueMap withParameterData(const Value &parameterData)
{
    return ValueMap { { "initialPageName", "postqiuz" }, { "parameterData", parameterData } };
}

TEST(PushParametersTest, ParameterDataIsAJsonObjectOrLoggedAndEmpty)
{
    const struct {
        const char *name;
        Value parameterData;
        ValueMap decoded;
        QString logged; // empty: nothing
    } cases[] = {
        { "absent", Value(), {}, {} },
        { "empty text", "", {}, {} },
        { "not text", 7, {}, {} },
        { "object", R"({"correctAnswers":7,"totalQuestions":10})",
            ValueMap { { "correctAnswers", 7 }, { "totalQuestions", 10 } }, {} },
        { "malformed", R"({"correctAnswers":7,)", {}, "Error parsing parameter data: malformed JSON" },
        { "a list", "[1,2]", {}, "Error parsing parameter data: not a JSON object" },
        { "a bare text", R"("users/u2")", {}, "Error parsing parameter data: not a JSON object" },
    };
    for (const auto &c : cases) {
        // A new capture for each case keeps the lines of one case from counting in the next.
        LogCapture log;
        // The null case leaves the key out of the map instead of storing a null under it, so real
        // absence is what gets tested.
        const ValueMap data
            = c.parameterData.isNull() ? ValueMap { { "initialPageName", "x" } } : withParameterData(c.parameterData);
        EXPECT_EQ(Value(getInitialParameterData(data)), Value(c.decoded)) << c.name;
        // The whole list is compared, so an extra line fails too. The number 7 must give an empty
        // map and no line, unlike text that fails to parse.
        EXPECT_EQ(log.lines(), c.logged.isEmpty() ? QStringList() : QStringList { c.logged }) << c.name;
    }
}

TEST(PushParametersTest, PlainParametersMustHaveTheirKind)
{
    // Nothing is converted between kinds: the text "10" is no Int, 1 is no Bool and a map is no
    // Text.
    const ValueMap data { { "title", "Limits" }, { "correctAnswers", 7 }, { "translated", true },
        { "totalQuestions", "10" }, { "selected", 1 }, { "transcript", ValueMap { { "$gt", "" } } } };
    const struct {
        const char *name;
        PushParamKind kind;
        Value expected;
        QString logged; // empty: nothing
    } cases[] = {
        { "title", PushParamKind::Text, "Limits", {} },
        { "correctAnswers", PushParamKind::Int, 7, {} },
        { "translated", PushParamKind::Bool, true, {} },
        { "missing", PushParamKind::Text, Value(), {} },
        { "totalQuestions", PushParamKind::Int, Value(),
            R"(Error parsing parameter "totalQuestions": expected an integer)" },
        { "selected", PushParamKind::Bool, Value(), R"(Error parsing parameter "selected": expected a boolean)" },
        { "transcript", PushParamKind::Text, Value(), R"(Error parsing parameter "transcript": expected text)" },
    };
    for (const auto &c : cases) {
        LogCapture log;
        EXPECT_EQ(getParameter(data, c.name, c.kind), c.expected) << c.name;
        EXPECT_EQ(log.lines(), c.logged.isEmpty() ? QStringList() : QStringList { c.logged }) << c.name;
    }
}

TEST(PushParametersTest, AReferenceNamesOneDocumentOfItsCollection)
{
    const struct {
        Value path;
        std::optional<QString> accepted; // absent: refused
    } cases[] = {
        { "recording/abc123", QString("recording/abc123") },
        { "users/u2", std::nullopt },
        { "recordings/abc", std::nullopt },
        { "/recording/abc", std::nullopt },
        { "recording/abc/chunks/1", std::nullopt },
        { "recording/", std::nullopt },
        { "recording/..", std::nullopt },
        { "recording/a..b", std::nullopt },
        { "recording/%2e%2e", std::nullopt },
        { "recording/%2E%2E%2Fusers", std::nullopt },
        { "recording/../users/u2", std::nullopt },
        { "recording", std::nullopt },
        { 42, std::nullopt },
    };
    for (const auto &c : cases) {
        const std::string name = c.path.toJsonText().toStdString();
        // Exactly one plain segment may follow the collection. "recordings/abc" only shares a
        // prefix, "recording/abc/chunks/1" goes a level deeper, and "a..b" is refused although its
        // dots are not a whole segment.
        const auto read = getReferenceParameter(ValueMap { { "camelCase", c.path } }, "camelCase", "recording");
        // The assertion must come first: below it, the accepted path is dereferenced only because
        // both sides are known to agree.
        ASSERT_EQ(read.ok(), c.accepted.has_value()) << name;
        if (read) {
            ASSERT_TRUE(read->has_value()) << name;
            EXPECT_EQ((*read)->path, *c.accepted) << name;
        } else {
            EXPECT_TRUE(read.error().message.startsWith(R"(parameter "camelCase": )")) << name;
        }
    }
    // A missing key is no error, so callers have to test the inner optional as well as ok().
    const auto absent = getReferenceParameter(ValueMap {}, "camelCase", "recording");
    ASSERT_TRUE(absent.ok());
    EXPECT_FALSE(absent->has_value());
}

TEST(PushParametersTest, RouteValuesLeaveOutWhatIsAbsent)
{
    ParameterData data;
    // Path parameters come from requiredParams and extra() from allParams; a null entry is dropped
    // from both.
    data.requiredParams = ValueMap { { "id", "a1" }, { "gone", Value() } };
    data.allParams = ValueMap { { "correctAnswers", 7 }, { "feedback", Value() } };
    EXPECT_EQ(data.pathParameters(), (ui::ParameterList { { "id", "a1" } }));
    EXPECT_EQ(Value(data.extra()), Value(ValueMap { { "correctAnswers", 7 } }));
    EXPECT_TRUE(ParameterData::none().extra().isEmpty());
}

} // namespace
} // namespace ivra::backend
