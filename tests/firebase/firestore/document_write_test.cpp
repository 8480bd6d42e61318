/*
 * Checks applyWrite(), which takes a document's current fields, a write and a time, and gives the
 * new fields, an empty optional for a removed document, or an error. writeCases() holds the inputs
 * beside the expected outcome, and one test runs them all. Results are compared with sameKinds()
 * instead of plain equality, since several cases turn on a number being an integer or a double. A
 * separate test covers the order of keys.
 */
#include "document_write.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace ivra::firebase {
namespace {

// Passed in as the time of the write, so server timestamps can be compared exactly. The value has
// microsecond digits, so one cut to milliseconds would not match.
const Timestamp kNow { 1'767'603'600'123'456 };

// An empty current means that the document does not exist, while an empty ValueMap is an existing
// document without fields; updates fail on the first and work on the second. When errorCode is
// set, expected is not looked at.
struct WriteCase {
    const char *name;
    std::optional<ValueMap> current;
    DocumentWrite write;
    std::optional<ValueMap> expected; // absent: the document is gone
    QString errorCode; // set: the write fails with it
};

using Kind = DocumentWrite::Kind;

// The kinds differ in how they read keys and maps. Set takes "a.b" as one name, while Update reads
// "m.y" as a path and changes y beside an untouched x. Merge goes into a nested map, so x stays
// when y and z are given, but Update with the key "m" replaces the map whole.
std::vector<WriteCase> writeCases()
{
    // A number, a map and a list, so a case that touches one of them also shows that the others
    // were left alone.
    const ValueMap stored { { "a", 1 }, { "m", ValueMap { { "x", 1 }, { "y", 2 } } }, { "list", ValueList { 1, 2 } } };
    const qint64 kMax = std::numeric_limits<qint64>::max();
    // In the union case, 1.0 counts as equal to the stored 1, the map equals the stored map, and
    // the second 2 finds the first already added, so only one 2 is appended. An increment at the
    // largest integer stays there instead of wrapping round. Increments of a missing field or a
    // text start from 0. A plain Set resolves its sentinels without the stored fields, and refuses
    // a field deletion.
    return {
        { "set replaces", stored, { Kind::Set, { { "b", 2 } } }, ValueMap { { "b", 2 } }, {} },
        { "set keeps dotted keys as names", {}, { Kind::Set, { { "a.b", 1 } } }, ValueMap { { "a.b", 1 } }, {} },
        { "merge merges nested maps", stored,
            { Kind::Merge, { { "m", ValueMap { { "y", 3 }, { "z", 4 } } }, { "b", true } } },
            ValueMap { { "a", 1 }, { "m", ValueMap { { "x", 1 }, { "y", 3 }, { "z", 4 } } },
                { "list", ValueList { 1, 2 } }, { "b", true } },
            {} },
        { "merge creates a missing document", {}, { Kind::Merge, { { "a", 1 } } }, ValueMap { { "a", 1 } }, {} },
        { "merge deletes a field", stored,
            { Kind::Merge,
                { { "m", ValueMap { { "x", FieldValue::deleteField() } } }, { "a", FieldValue::deleteField() } } },
            ValueMap { { "m", ValueMap { { "y", 2 } } }, { "list", ValueList { 1, 2 } } }, {} },
        { "update sets a nested path", stored, { Kind::Update, { { "m.y", 5 }, { "n.k", "v" } } },
            ValueMap { { "a", 1 }, { "m", ValueMap { { "x", 1 }, { "y", 5 } } }, { "list", ValueList { 1, 2 } },
                { "n", ValueMap { { "k", "v" } } } },
            {} },
        { "update replaces a map value whole", stored, { Kind::Update, { { "m", ValueMap { { "z", 1 } } } } },
            ValueMap { { "a", 1 }, { "m", ValueMap { { "z", 1 } } }, { "list", ValueList { 1, 2 } } }, {} },
        { "update deletes a nested field", stored,
            { Kind::Update, { { "m.x", FieldValue::deleteField() }, { "gone.x", FieldValue::deleteField() } } },
            ValueMap { { "a", 1 }, { "m", ValueMap { { "y", 2 } } }, { "list", ValueList { 1, 2 } } }, {} },
        { "update of a missing document", {}, { Kind::Update, { { "a", 1 } } }, {}, "not-found" },
        { "update with an empty path segment", stored, { Kind::Update, { { "m..x", 1 } } }, {}, "invalid-argument" },
        { "delete", stored, { Kind::Delete, {} }, std::nullopt, {} },
        { "int plus int stays int", ValueMap { { "n", 2 } }, { Kind::Update, { { "n", FieldValue::increment(3) } } },
            ValueMap { { "n", 5 } }, {} },
        { "int plus double is double", ValueMap { { "n", 2 } },
            { Kind::Update, { { "n", FieldValue::increment(0.5) } } }, ValueMap { { "n", 2.5 } }, {} },
        { "double plus int is double", ValueMap { { "n", 2.0 } },
            { Kind::Update, { { "n", FieldValue::increment(1) } } }, ValueMap { { "n", 3.0 } }, {} },
        { "increment of a missing field counts from 0", ValueMap {},
            { Kind::Update, { { "n", FieldValue::increment(1) } } }, ValueMap { { "n", 1 } }, {} },
        { "increment of a text replaces it", ValueMap { { "n", "x" } },
            { Kind::Update, { { "n", FieldValue::increment(1) } } }, ValueMap { { "n", 1 } }, {} },
        { "increment holds at the integer limit", ValueMap { { "n", kMax } },
            { Kind::Update, { { "n", FieldValue::increment(1) } } }, ValueMap { { "n", kMax } }, {} },
        { "increment by a text is refused", ValueMap {}, { Kind::Update, { { "n", FieldValue::increment("1") } } }, {},
            "invalid-argument" },
        { "array union adds only what is missing", ValueMap { { "l", ValueList { 1, ValueMap { { "k", 1 } } } } },
            { Kind::Update, { { "l", FieldValue::arrayUnion({ 1.0, ValueMap { { "k", 1 } }, 2, 2 }) } } },
            ValueMap { { "l", ValueList { 1, ValueMap { { "k", 1 } }, 2 } } }, {} },
        { "array union on a missing field", ValueMap {}, { Kind::Update, { { "l", FieldValue::arrayUnion({ 7 }) } } },
            ValueMap { { "l", ValueList { 7 } } }, {} },
        { "array remove drops every equal element", ValueMap { { "l", ValueList { 1, 2, 1, 3 } } },
            { Kind::Update, { { "l", FieldValue::arrayRemove({ 1, 3 }) } } }, ValueMap { { "l", ValueList { 2 } } },
            {} },
        { "server timestamp", ValueMap {}, { Kind::Update, { { "t", FieldValue::serverTimestamp() } } },
            ValueMap { { "t", kNow } }, {} },
        { "sentinels in a plain set resolve as in a new document", stored,
            { Kind::Set,
                { { "n", FieldValue::increment(2) }, { "m", ValueMap { { "t", FieldValue::serverTimestamp() } } } } },
            ValueMap { { "n", 2 }, { "m", ValueMap { { "t", kNow } } } }, {} },
        { "delete in a plain set is refused", {}, { Kind::Set, { { "a", FieldValue::deleteField() } } }, {},
            "invalid-argument" },
        { "a sentinel inside a list is refused", {},
            { Kind::Set, { { "l", ValueList { FieldValue::serverTimestamp() } } } }, {}, "invalid-argument" },
    };
}

TEST(DocumentWriteTest, AppliesEachKindOfWrite)
{
    for (const WriteCase &c : writeCases()) {
        // Names the case in each failure message, as all cases share the same lines.
        SCOPED_TRACE(c.name);
        const Result<std::optional<ValueMap>> result = applyWrite(c.current, c.write, kNow);
        if (!c.errorCode.isEmpty()) {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().code, c.errorCode);
            // A failed result has no fields to compare.
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error().toString().toStdString();
        // Has to hold before the values are read: after it, an expected document means that the
        // result has one too. An ASSERT ends the whole test, so the cases after a failing one are
        // not run.
        ASSERT_EQ(result->has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_TRUE(sameKinds(Value(**result), Value(*c.expected))) << Value(**result).toJsonText().toStdString();
        }
    }
}

TEST(DocumentWriteTest, MergeKeepsTheOrderOfExistingKeys)
{
    const ValueMap current { { "z", 1 }, { "a", 2 } };
    // The write names b before z, yet z keeps its first place with the new value and b goes to the
    // end.
    const auto result = applyWrite(current, { Kind::Merge, { { "b", 3 }, { "z", 4 } } }, kNow);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ((*result)->keys(), (QStringList { "z", "a", "b" }));
}

} // namespace
} // namespace ivra::firebase
