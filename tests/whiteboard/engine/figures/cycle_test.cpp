/*
 * Checks the ring of stages that fgCycle draws, from the parameters it is given to the finished
 * strokes and texts. Each test hands draw() JSON or a Value, then splits the strokes by fill to
 * tell boxes from arrows. Counts and words show which entries become stages; the bounds of the
 * boxes show spacing and direction. Indexing boxes by stage number relies on their strokes coming
 * in stage order.
 */
#include "figure_fixture.h"

namespace ivra::whiteboard::figures {
namespace {

class CycleTest : public FigureFixture {
protected:
    // Stage boxes are the filled strokes; arrows are the unfilled ones.
    static std::vector<const StrokeInk *> filled(const Drawn &d, bool fill)
    {
        // Copies raw pointers in the order of d.strokes(), so callers keep d in a local while they
        // use the result.
        std::vector<const StrokeInk *> out;
        for (const StrokeInk *s : d.strokes()) {
            if (s->hasFill() == fill)
                out.push_back(s);
        }
        return out;
    }
};

TEST_F(CycleTest, Stages)
{
    struct Case {
        const char *name;
        const char *json;
        size_t boxes;
        size_t arrows;
        QStringList words;
    };
    // The blank entry in steps is dropped, so five entries give four boxes, and the middle text
    // comes after the stages in words(). A single stage draws neither box nor arrow.
    const Case cases[] = {
        { "one stage: the middle text as caption", R"j({"nodes": ["Only"], "text": "Loop"})j", 0, 0, { "Loop" } },
        { "one stage, no text", R"j({"nodes": "Only"})j", 0, 0, {} },
        { "two stages", R"j({"items": ["Day", "Night"]})j", 2, 2, { "Day", "Night" } },
        { "four stages and a middle text", R"j({"steps": ["a", "", "b", "c", "d"], "center": "Water"})j", 4, 4,
            { "a", "b", "c", "d", "Water" } },
        { "nine stages: eight", R"j({"nodes": ["1", "2", "3", "4", "5", "6", "7", "8", "9"]})j", 8, 8,
            { "1", "2", "3", "4", "5", "6", "7", "8" } },
    };
    for (const Case &c : cases) {
        const Drawn d = draw(fgCycle, c.json);
        EXPECT_EQ(filled(d, true).size(), c.boxes) << c.name;
        EXPECT_EQ(filled(d, false).size(), c.arrows) << c.name;
        EXPECT_EQ(d.words(), c.words) << c.name;
    }
}

TEST_F(CycleTest, LongLabelsSpreadTheEllipse)
{
    QStringList stages;
    for (int i = 0; i < 8; ++i)
        stages << QStringLiteral("A rather long stage name number %1").arg(i);
    const Drawn d = draw(fgCycle, Value(ValueMap { { "nodes", Value(stages) } }));
    const auto boxes = filled(d, true);
    ASSERT_EQ(boxes.size(), 8u);
    EXPECT_DOUBLE_EQ(d.texts()[0]->text().style().fontSize, 21 * 1.05);
    EXPECT_LE(d.texts()[0]->text().width(), 140);
    // Neighbouring boxes keep apart after spreading (the outline wobble aside).
    for (size_t i = 0; i < 8; ++i) {
        // Trimming 2 from each side discounts the wobble. Growing a by 14 sideways and 20 up and
        // down then demands that much room in at least one direction. The modulo pairs box 7 with
        // box 0, closing the ring.
        const QRectF a = boxes[i]->bounds().adjusted(2, 2, -2, -2);
        const QRectF b = boxes[(i + 1) % 8]->bounds().adjusted(2, 2, -2, -2);
        EXPECT_FALSE(a.adjusted(-14, -20, 14, 20).intersects(b)) << i;
    }
}

TEST_F(CycleTest, DirectionOfTravel)
{
    const char *json = R"j({"nodes": ["Top", "Next", "Bottom", "Last"]})j";
    for (const bool rtl : { false, true }) {
        const Drawn d = draw(fgCycle, json, 1000, rtl);
        const auto boxes = filled(d, true);
        ASSERT_EQ(boxes.size(), 4u);
        // Stage 0 at the top; clockwise puts stage 1 on the right, counter-clockwise on the left.
        EXPECT_LT(centreOf(*boxes[0]).y(), centreOf(*boxes[2]).y());
        // 500 is the middle of the 1000-wide board. Comparing with !rtl lets one line check both
        // directions.
        EXPECT_EQ(centreOf(*boxes[1]).x() > 500, !rtl);
    }
}

} // namespace
} // namespace ivra::whiteboard::figures
