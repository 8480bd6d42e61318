/*
 * Feeds one oversized figure block through figureFields and checks that text, lists, maps and
 * nesting are each cut to their limit, while small values come through unchanged.
 */
#include <whiteboard/engine/figures/figure_fields.h>
#include <whiteboard/engine/render/lesson_limits.h>

#include <gtest/gtest.h>

namespace ivra::whiteboard::figures {
namespace {

// Wraps a text in the given number of one-element lists, from the inside out; 0 gives the bare
// text.
Value nested(int levels)
{
    Value value(QStringLiteral("core"));
    for (int i = 0; i < levels; ++i)
        value = ValueList { value };
    return value;
}

TEST(FigureFields, TextsListsMapsAndNestingAreCutBeforeAFigureReadsThem)
{
    ValueMap wide;
    for (int i = 0; i < 1000; ++i)
        wide.insert(QStringLiteral("k%1").arg(i), i);
    const ValueMap fields { { "type", "code" }, { "code", QString(5'000'000, u'\n') + QStringLiteral("x") },
        { "series", ValueList(10'000, Value(ValueList(300, Value(1)))) }, { "labels", wide }, { "deep", nested(20) },
        { "shallow", nested(3) }, { "n", 2.5 } };

    const Value read = figureFields(fields);
    EXPECT_EQ(read["type"], Value("code"));
    EXPECT_EQ(read["code"].toString().size(), kMaxTextLength);
    // Must hold before the next line calls front(), which needs a non-empty list.
    ASSERT_EQ(read["series"].toList().size(), size_t(kMaxFigureItems));
    EXPECT_EQ(read["series"].toList().front().toList().size(), size_t(kMaxFigureItems));
    EXPECT_EQ(read["labels"].toMap().size(), kMaxFigureMembers);
    EXPECT_EQ(read["shallow"], nested(3));
    // Members below the nesting cap read as null.
    Value deep = read["deep"];
    // Walks down the first elements and counts the lists passed. Of the 20 levels put in,
    // kMaxFigureDepth - 1 remain, and the walk has to end on null rather than on the text "core".
    int levels = 0;
    while (deep.isList() && !deep.toList().empty()) {
        deep = deep.toList().front();
        ++levels;
    }
    EXPECT_EQ(levels, kMaxFigureDepth - 1);
    EXPECT_TRUE(deep.isNull());
    EXPECT_EQ(read["n"], Value(2.5));
}

} // namespace
} // namespace ivra::whiteboard::figures
