/*
 * Runs damaged JSON texts through the salvage reader and checks what survives: the members that
 * could be read, the names of those that could not, and whether the text was sound. One table
 * holds the cases and one loop compares all three results for each.
 */
#include <core/json_salvage.h>

#include <support/qt_printers.h>

#include <gtest/gtest.h>

using namespace ivra;

namespace {

struct SalvageCase {
    const char *name;
    // Bytes rather than a string, since some cases hold a zero byte or invalid UTF-8.
    QByteArray text;
    ValueMap members;
    // Names whose value could not be used, spelled as in the text: a bad escape stays as \q. A
    // name that is itself cut short is not listed.
    QStringList lost;
    // Can be false with nothing lost, as when the text ends after a comma or has garbage behind
    // the object.
    bool whole;
};

} // namespace

TEST(JsonSalvageTest, ReadsEveryMemberThatCanBeRead)
{
    const SalvageCase cases[] = {
        { "valid", R"({"lang":"ar","n":[1,{"x":"}"}]})",
            { { "lang", "ar" }, { "n", ValueList { 1, ValueMap { { "x", "}" } } } } }, {}, true },
        { "empty object", " {} ", {}, {}, true },
        { "cut inside a text", R"({"lang":"ar","name":"Lina","field":"Medi)", { { "lang", "ar" }, { "name", "Lina" } },
            { "field" }, false },
        // A number cut short would read as another number.
        { "cut inside a number", R"({"lang":"ar","goal":12)", { { "lang", "ar" } }, { "goal" }, false },
        { "cut inside a name", R"({"lang":"ar","fie)", { { "lang", "ar" } }, {}, false },
        { "cut after a comma", "{\"lang\":\"ar\",\n", { { "lang", "ar" } }, {}, false },
        { "number out of range", R"({"lang":"ar","goal":1e400,"name":"Lina"})",
            { { "lang", "ar" }, { "name", "Lina" } }, { "goal" }, false },
        { "bad escape in a name", R"({"\q":1,"name":"Lina"})", { { "name", "Lina" } }, { "\\q" }, false },
        { "bad value inside a nested one", R"({"list":[1,"a\"]",tru],"name":"Lina"})", { { "name", "Lina" } },
            { "list" }, false },
        { "mismatched brackets", R"({"list":[1}, "name":"Lina"})", { { "name", "Lina" } }, { "list" }, false },
        { "empty value", R"({"a":,"b":true})", { { "b", true } }, { "a" }, false },
        { "garbage after the object", "{\"lang\":\"ar\"}\xff\xfe", { { "lang", "ar" } }, {}, false },
        { "byte order mark", "\xEF\xBB\xBF{\"lang\":\"ar\",}", { { "lang", "ar" } }, {}, false },
        { "binary", QByteArray("\x00\x9c\xff{\"lang\":\"ar\"}", 16), {}, {}, false },
        { "not an object", R"(["ar"])", {}, {}, false },
        { "empty", "", {}, {}, false },
    };
    for (const SalvageCase &c : cases) {
        SCOPED_TRACE(c.name);
        const SalvagedObject read = salvageJsonObject(c.text);
        EXPECT_EQ(Value(read.members), Value(c.members));
        // Comparing the names as a list makes their order count too.
        EXPECT_EQ(read.members.keys(), c.members.keys()); // text order
        EXPECT_EQ(read.lost, c.lost);
        EXPECT_EQ(read.whole, c.whole);
    }
}
