/*
 * Checks the repair of JSON text that stops in the middle, as it does while an answer is still
 * streaming in. parsePartialJson is run on a table of cut positions and on every prefix of one
 * answer, then the more forgiving readers parsePartialObject, parsePartialArray and parseValue are
 * called directly. Most expected results are written as JSON and read by Value::parseJson, so
 * Values are compared and not their spelling.
 */
#include <base/partial_json.h>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

using ivra::Value;
using namespace ivra::base;

namespace {

std::string show(const std::optional<Value> &value)
{
    return value ? value->toJsonText().toStdString() : std::string("<absent>");
}

// The result is dereferenced unchecked, so the text must be valid JSON.
Value json(const char *text)
{
    return *Value::parseJson(QByteArray(text));
}

} // namespace

TEST(PartialJsonTest, ClosesTextCutAtEveryKindOfPosition)
{
    // A map often gives up its last member, which may be only half there: {"a": 1, "b": 2 keeps a
    // alone, and so does the closed object. A list of numbers keeps its last entry. After an
    // opening bracket or a comma the gap is filled with null, in a map under the key incomplete. A
    // comma inside a string makes a difference: the reply survives when cut at Hi, the but not at
    // Hel.
    const struct {
        const char *name;
        const char *text;
        const char *expected; // JSON text; nullptr for absent
    } cases[] = {
        { "two members, open", R"({"a": 1, "b": 2)", R"({"a": 1})" },
        { "complete object", R"({"a": 1, "b": 2})", R"({"a": 1})" },
        { "after a comma", R"({"a": 1,)", R"({"a": 1, "incomplete": null})" },
        { "after a key", R"({"a": 1, "b")", R"({"a": 1})" },
        { "after a colon", R"({"a": 1, "b":)", R"({"a": 1})" },
        { "inside a number", R"({"a": 1, "b": 2.5)", R"({"a": 1})" },
        { "inside a string with a comma", R"({"reply": "Hi, the)", R"({"reply": "Hi, the"})" },
        { "inside the only string", R"({"reply": "Hel)", "{}" },
        { "open brace", "{", R"({"incomplete": null})" },
        { "nested list", R"({"a": {"b": [1, 2)", R"({"a": {"b": [1, 2]}})" },
        { "nested member dropped", R"({"a": 1, "b": {"c": 2)", R"({"a": 1})" },
        { "list", "[1, 2", "[1, 2]" },
        { "list after a comma", "[1, 2,", "[1, 2, null]" },
        { "list with trailing comma", "[1, 2,]", "[1, 2]" },
        { "open bracket", "  [", "[null]" },
        { "list inside a number", "[1, 2.", "[1, 2.0]" },
        { "list of objects cut in the second", R"([{"a": 1}, {"b": [2)", R"([{"a": 1}])" },
        { "escaped quote", R"({"a": "say \"hi\"", "b": 1)", R"({"a": "say \"hi\""})" },
        { "plain text", "hello there", "{}" },
        { "empty", "", R"({"incomplete": null})" },
        // The fallback readers only take text that starts with the bracket itself.
        { "leading space, decode fails", R"(  {"a": [1]})", nullptr },
    };
    for (const auto &c : cases) {
        const auto result = parsePartialJson(QString::fromUtf8(c.text));
        // Rows expecting absence leave the loop body here, since their expected text is null and
        // must not reach json below.
        if (!c.expected) {
            EXPECT_FALSE(result) << c.name << ": " << show(result);
            continue;
        }
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(*result, json(c.expected)) << c.name << ": " << show(result);
    }
}

TEST(PartialJsonTest, EveryPrefixOfAStreamedAnswerGivesAMap)
{
    const QString answer
        = QStringLiteral(R"({"reply": "Use F = m·a, then \"solve\" for a.", "steps": [{"n": 1, "text": "Draw"}, )"
                         R"({"n": 2, "text": "Sum [forces]"}], "mood": "🙂", "done": true, "score": -1.5e2})");
    // The bound is inclusive, so the run goes from the empty text to the whole answer, one UTF-16
    // unit at a time.
    for (qsizetype cut = 0; cut <= answer.size(); ++cut) {
        // Cutting inside the emoji's surrogate pair is what a stream of UTF-16 units can do.
        const auto result = parsePartialJson(answer.left(cut));
        ASSERT_TRUE(result && result->isMap()) << "cut at " << cut << ": " << show(result);
    }
    // This text ends right after the value of mood, so mood is the last member and is dropped,
    // while steps before it is kept with both entries.
    const auto late = parsePartialJson(answer.left(answer.indexOf(QStringLiteral(", \"done\""))));
    EXPECT_EQ(late->toMap().keys(), (QStringList { u"reply"_qs, u"steps"_qs }));
    EXPECT_EQ((*late)["steps"].toList().size(), 2u);
}

TEST(PartialJsonTest, DeepNestingIsReadWithoutDecoding)
{
    // A reader that recursed once per bracket could exhaust the stack here. The result does not
    // follow the depth of the input: 100000 brackets give just two levels.
    const auto result = parsePartialJson(QString(100000, u'['));
    ASSERT_TRUE(result && result->isList());
    EXPECT_EQ(*result, json("[[null]]"));
    EXPECT_TRUE(parsePartialJson(QString(100000, u'{'))->isMap());
}

TEST(PartialJsonTest, FallbackReadersKeepTheirQuirks)
{
    // Keys of nested objects land in the one map; a later key overwrites an earlier one.
    EXPECT_EQ(Value(parsePartialObject(QStringLiteral(R"({"a": 1, "x": {"y": 0, "a": [2]}})"))),
        json(R"({"a": [2], "x": "{\"y\": 0"})"));
    // Five elements become seven, because an empty string appears ahead of each nested object or
    // list. The unquoted x y is kept as text.
    EXPECT_EQ(Value(parsePartialArray(QStringLiteral(R"([1, "two", {"k": true}, [3, 4], x y])"))),
        json(R"([1, "two", "", {"k": true}, "", [3, 4], "x y"])"));
    // parsePartialJson fills a lone bracket with null, but this reader leaves the list empty.
    EXPECT_EQ(Value(parsePartialArray(QStringLiteral("["))), json("[]"));
}

TEST(PartialJsonTest, ParseValueReadsScalarsAndFallsBackToText)
{
    // A leading plus and a missing zero are accepted although JSON forbids both. Twenty nines
    // exceed 64 bits and become the double 1e20. Text must be a number as a whole: 1.2.3 is not
    // cut to 1.2, and 0x1F stays text.
    const struct {
        const char *text;
        Value value;
    } cases[] = {
        { "12", Value(12) },
        { "-7", Value(-7) },
        { "+3", Value(3) },
        { "1.5", Value(1.5) },
        { "-3.5e2", Value(-350.0) },
        { ".5", Value(0.5) },
        { "99999999999999999999", Value(1e20) },
        { "true", Value(true) },
        { "false", Value(false) },
        { "null", Value() },
        { R"("quoted")", Value("quoted") },
        { R"(")", Value("") },
        { "1.2.3", Value("1.2.3") },
        { "0x1F", Value("0x1F") },
        { "NaN", Value("NaN") },
        { "tru", Value("tru") },
    };
    for (const auto &c : cases) {
        const Value value = parseValue(QString::fromUtf8(c.text));
        EXPECT_EQ(value, c.value) << c.text << " gave " << value.toJsonText().toStdString();
        // Pins the kind as well, so 12 must come back as an integer and -3.5e2 as a double,
        // whatever the comparison above makes of equal numbers.
        EXPECT_EQ(value.type(), c.value.type()) << c.text;
    }
}
