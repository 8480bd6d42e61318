/*
 * Pins down when two values, or two snapshots, count as the same state. The first test compares
 * pairs of values through identical, including pairs that ordinary number comparison would judge
 * differently; the second does the same for whole snapshots through sameState.
 */
#include "same_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ivra::firebase {
namespace {

// A live snapshot re-emits exactly when the stored form changed.
TEST(SameStateTest, IdenticalMeansEqualAsStored)
{
    // Doubles go by their stored form: 0.0 and -0.0 differ though == calls them equal, while NaN
    // matches NaN though == denies it. The order of map keys counts too, and a difference in kind
    // is found at depth, as with 1 and 1.0 in a map within a list.
    const struct {
        const char *what;
        Value a;
        Value b;
        bool identical;
    } cases[] = {
        { "equal maps", ValueMap { { "a", 1 }, { "t", Timestamp { 5 } } },
            ValueMap { { "a", 1 }, { "t", Timestamp { 5 } } }, true },
        { "an integer and a double", 3, 3.0, false },
        { "zero and negative zero", 0.0, -0.0, false },
        { "NaN and NaN", std::nan(""), std::nan(""), true },
        { "key order", ValueMap { { "a", 1 }, { "b", 2 } }, ValueMap { { "b", 2 }, { "a", 1 } }, false },
        { "deep in a list", ValueList { ValueMap { { "x", 1 } } }, ValueList { ValueMap { { "x", 1.0 } } }, false },
        { "a longer list", ValueList { 1 }, ValueList { 1, 1 }, false },
        { "geo points by bits", GeoPoint { 0.0, 1 }, GeoPoint { -0.0, 1 }, false },
        { "text", "a", "a", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(identical(c.a, c.b), c.identical);
    }
}

TEST(SameStateTest, QueriesCompareTheirDocumentsInOrder)
{
    // The references have a null store, since comparing needs only what the snapshots hold. Both
    // documents have equal data, so just their paths can reveal the swapped order below.
    const DocumentSnapshot p1 { DocumentRef(nullptr, "ivraProblems/p1"), true, { { "n", 1 } } };
    const DocumentSnapshot p2 { DocumentRef(nullptr, "ivraProblems/p2"), true, { { "n", 1 } } };
    EXPECT_TRUE(sameState(QuerySnapshot { { p1, p2 } }, QuerySnapshot { { p1, p2 } }));
    EXPECT_FALSE(sameState(QuerySnapshot { { p1, p2 } }, QuerySnapshot { { p2, p1 } }));
    EXPECT_FALSE(sameState(QuerySnapshot { { p1 } }, QuerySnapshot { { p1, p2 } }));
    // Both have empty data, so the exists flag alone tells a missing document from an empty one.
    EXPECT_FALSE(sameState(DocumentSnapshot { p1.reference, false, {} }, DocumentSnapshot { p1.reference, true, {} }));
}

} // namespace
} // namespace ivra::firebase
