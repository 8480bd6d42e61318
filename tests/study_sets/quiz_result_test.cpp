/*
 * Runs a table of scores through the quiz result and checks ratio, tier, celebration and
 * percentage together, then the tiers' colors and names. The cases sit on and next to the tier
 * boundaries at 0.8 and 0.5.
 */
#include <study_sets/quiz_result.h>

#include <gtest/gtest.h>

namespace ivra::study::test {
namespace {

TEST(QuizResultTest, TiersAtTheirBoundaries)
{
    struct Case {
        int correct;
        int total;
        double ratio;
        QuizTier tier;
        int percent;
    };
    // 12 of 10 is capped at a ratio of 1, and 0 of 0 gives 0 instead of a division by zero. 7 of
    // 15 is 46.67 percent and rounds to 47, but the tier follows the exact ratio.
    const Case cases[] = {
        { 8, 10, 0.8, QuizTier::Great, 80 },
        { 4, 5, 0.8, QuizTier::Great, 80 },
        { 79, 100, 0.79, QuizTier::Good, 79 },
        { 2, 4, 0.5, QuizTier::Good, 50 },
        { 49, 100, 0.49, QuizTier::Low, 49 },
        { 7, 15, 7.0 / 15, QuizTier::Low, 47 },
        { 0, 0, 0, QuizTier::Low, 0 },
        { 1, 1, 1, QuizTier::Great, 100 },
        { 12, 10, 1, QuizTier::Great, 100 },
        { 2, 3, 2.0 / 3, QuizTier::Good, 67 },
    };
    for (const Case &c : cases) {
        const QuizResult result { c.correct, c.total };
        SCOPED_TRACE(testing::Message() << c.correct << " of " << c.total);
        EXPECT_DOUBLE_EQ(result.ratio(), c.ratio);
        EXPECT_EQ(result.tier(), c.tier);
        EXPECT_EQ(result.celebrates(), c.tier != QuizTier::Low);
        EXPECT_EQ(QuizResult::percent(result.ratio()), c.percent);
    }
    EXPECT_EQ(QuizResult {}.tier(), QuizTier::Great) << "opened without parameters: 1 of 1";
    // The first byte is the alpha value, FF for opaque, which fromRgba() keeps.
    EXPECT_EQ(tierColor(QuizTier::Great), QColor::fromRgba(0xFF7CF0B0));
    EXPECT_EQ(tierColor(QuizTier::Good), QColor::fromRgba(0xFFFFD36E));
    EXPECT_EQ(tierColor(QuizTier::Low), QColor::fromRgba(0xFFFFB020));
    EXPECT_EQ(tierName(QuizTier::Good), "good");
}

} // namespace
} // namespace ivra::study::test
