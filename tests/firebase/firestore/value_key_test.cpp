#include "value_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ivra::firebase {
namespace {

// Groups in ascending order; the values of one group are equal in the store's order.
std::vector<std::vector<Value>> orderedGroups()
{
    const qint64 p53 = qint64(1) << 53;
    const double inf = std::numeric_limits<double>::infinity();
    return {
        { nullptr },
        { false },
        { true },
        { std::nan("") },
        { -inf },
        { std::numeric_limits<qint64>::min() },
        { -2.5 },
        { 0, 0.0, -0.0 },
        { 3, 3.0 },
        { double(p53) },
        { p53 + 1 },
        { std::numeric_limits<qint64>::max() },
        { inf },
        { Timestamp { -1 } },
        { Timestamp { 0 } },
        { Timestamp { 1'767'603'600'000'001 } },
        { "" },
        { QString::fromUtf8("a\0", 2) },
        { "a\x01" },
        { "ab" },
        { "b" },
        { QStringLiteral("\uFFFD") },
        { QStringLiteral("😀") }, // above U+FFFD in UTF-8, below it in UTF-16
        { QByteArray() },
        { QByteArray("\0", 1) },
        { QByteArray("\xff", 1) },
        { DocumentReference { "a/b" } },
        { DocumentReference { "a/b/c/d" } },
        { DocumentReference { "a-c/b" } }, // id by id: "a" before "a-c"
        { GeoPoint { -10, 50 } },
        { GeoPoint { -10, 60 } },
        { GeoPoint { 5, -180 } },
        // A group of one list is spelled as a Value: {ValueList {...}} alone would copy the list
        // into the group with clang (its members become the group).
        { Value(ValueList {}) },
        { Value(ValueList { nullptr }) },
        { ValueList { 1, 2 }, ValueList { 1.0, 2 } },
        { Value(ValueList { 1, 2, 0 }) },
        { Value(ValueList { 2 }) },
        { ValueMap {} },
        { ValueMap { { "a", 1 } } },
        { ValueMap { { "a", 1 }, { "b", 0 } }, ValueMap { { "b", 0 }, { "a", 1.0 } } },
        { ValueMap { { "a", 2 } } },
        { ValueMap { { "b", 0 } } },
    };
}

TEST(ValueKeyTest, KeysFollowTheCrossTypeOrder)
{
    const auto groups = orderedGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        const QByteArray key = valueKey(groups[g].front());
        for (const Value &same : groups[g])
            EXPECT_EQ(valueKey(same), key) << "group " << g;
        if (g + 1 < groups.size()) {
            EXPECT_LT(key, valueKey(groups[g + 1].front())) << "groups " << g << " and " << g + 1;
        }
    }
}

TEST(ValueKeyTest, InvertedAndConcatenatedKeysKeepTupleOrder)
{
    // (text asc, number desc) pairs, already in that order.
    const std::vector<std::pair<Value, Value>> tuples { { "a", ValueList {} }, { "a", 10 }, { "a", 2 }, { "ab", 99 },
        { "b", -1 } };
    auto tupleKey = [](const std::pair<Value, Value> &t) {
        QByteArray key = valueKey(t.first);
        const qsizetype start = key.size();
        appendValueKey(key, t.second);
        invertKey(key, start);
        return key;
    };
    for (size_t i = 0; i + 1 < tuples.size(); ++i)
        EXPECT_LT(tupleKey(tuples[i]), tupleKey(tuples[i + 1])) << i;
}

TEST(ValueKeyTest, SuccessorSkipsEveryKeyWithThePrefix)
{
    const QByteArray prefix = valueKey("a");
    const std::optional<QByteArray> next = keySuccessor(prefix);
    ASSERT_TRUE(next);
    EXPECT_LT(prefix + valueKey(std::numeric_limits<double>::infinity()), *next);
    EXPECT_LT(*next, valueKey("a\x01"));
    EXPECT_EQ(keySuccessor(QByteArray("\x01\xff\xff")), QByteArray("\x02"));
    EXPECT_FALSE(keySuccessor(QByteArray("\xff\xff")));
}

} // namespace
} // namespace ivra::firebase
