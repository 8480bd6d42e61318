/*
 * Checks the helpers that read loosely typed figure parameters. fgAny picks a value from a map by
 * trying several keys in order, and the other readers turn a value into texts, a list, a boolean
 * or a colour. Input of the wrong type does not raise an error: it gives an empty or null result,
 * a fallback, or the ink colour.
 */
#include <whiteboard/engine/figures/field_readers.h>

#include <gtest/gtest.h>

namespace ivra::whiteboard::figures {
namespace {

TEST(FieldReadersTest, AnyTakesTheFirstPresentKey)
{
    // Key a is present but null, so the search passes over it and stops at b.
    const Value params(ValueMap { { "a", Value() }, { "b", "" }, { "c", 3 } });
    EXPECT_EQ(fgAny(params, { "a", "b", "c" }), Value("")); // empty but not null wins
    EXPECT_EQ(fgAny(params, { "x", "c" }), Value(3));
    EXPECT_TRUE(fgAny(params, { "a", "x" }).isNull());
    // Parameters that are not a map give null, even when they hold the text a themselves.
    EXPECT_TRUE(fgAny(Value(ValueList { "a" }), { "a" }).isNull());
    EXPECT_TRUE(fgAny(Value("a"), { "a" }).isNull());
}

TEST(FieldReadersTest, Strings)
{
    struct Case {
        const char *name;
        Value value;
        QStringList texts;
    };
    // Inside a list, null becomes an empty text and a number its digits, so entries keep their
    // positions. Outside a list, only non-blank text gives an entry; a bare 5 gives none.
    const Case cases[] = {
        { "list", Value(ValueList { "a", Value(), 3 }), { "a", "", "3" } },
        { "list keeps empty and trims", Value(ValueList { " b ", "" }), { "b", "" } },
        { "text", Value("  x y  "), { "x y" } },
        { "text with a comma is not split", Value("a, b"), { "a, b" } },
        { "blank text", Value("   "), {} },
        { "number", Value(5), {} },
        { "map", Value(ValueMap { { "a", 1 } }), {} },
        { "null", Value(), {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(fgStrs(c.value), c.texts) << c.name;
}

TEST(FieldReadersTest, ListsBooleansAndColours)
{
    EXPECT_EQ(fgList(Value(ValueList { 1, 2 })).size(), 2u);
    EXPECT_TRUE(fgList(Value("1, 2")).empty());

    // Only real booleans and the exact texts true and false count; other case, blanks or a 1 do
    // not.
    const std::pair<Value, std::optional<bool>> bools[] = {
        { Value(true), true },
        { Value(false), false },
        { Value("true"), true },
        { Value("false"), false },
        { Value("True"), std::nullopt },
        { Value(" true"), std::nullopt },
        { Value(1), std::nullopt },
        { Value(), std::nullopt },
    };
    for (const auto &[value, expected] : bools) {
        EXPECT_EQ(fgBoolN(value), expected) << value.toJsonText().toStdString();
        // With true as fallback, a false result must come from the value itself.
        EXPECT_EQ(fgBool(value, true), expected.value_or(true)) << value.toJsonText().toStdString();
    }

    // Null means no colour was given, while an unknown name or a wrong type still gives ink.
    EXPECT_EQ(fgColorN(Value()), std::nullopt);
    EXPECT_EQ(fgColorN(Value("red")), InkColor::red);
    EXPECT_EQ(fgColorN(Value("mauve")), InkColor::ink);
    EXPECT_EQ(fgColorN(Value(7)), InkColor::ink);
}

} // namespace
} // namespace ivra::whiteboard::figures
