/*
 * Checks the mind map figure: which branches and items of the JSON are drawn, and where their
 * boxes go and in what colour. Each case is drawn through the fixture's draw, and the resulting
 * strokes and words are compared with the expected ones. The strokes come in a fixed order, the
 * centre ellipse first, and boxesOf relies on this to pick out the branches.
 */
#include "figure_fixture.h"

#include <whiteboard/engine/figures/figure_helpers.h>

namespace ivra::whiteboard::figures {
namespace {

class MindMapTest : public FigureFixture {
protected:
    // Branch boxes are the filled stroke items after the centre ellipse that are not bullets.
    static std::vector<const StrokeInk *> boxesOf(const Drawn &d)
    {
        std::vector<const StrokeInk *> out;
        const auto strokes = d.strokes();
        // Starting at 1 skips the ellipse and is also fine for a drawing without strokes. A width
        // over 20 keeps the small filled bullets out. The pointers belong to d, which must outlive
        // them.
        for (size_t i = 1; i < strokes.size(); ++i) {
            if (strokes[i]->hasFill() && strokes[i]->bounds().width() > 20)
                out.push_back(strokes[i]);
        }
        return out;
    }
};

TEST_F(MindMapTest, Branches)
{
    struct Case {
        const char *name;
        const char *json;
        // Zero covers both a bare caption and a drawing with no words.
        size_t boxes;
        // Words are compared in drawing order. A missing centre shows as ? once a branch is drawn.
        // Empty items are dropped before the limit of four applies, whereas empty branches use up
        // places among the eight.
        QStringList words;
    };
    const Case cases[] = {
        { "no branches: the centre as a caption", R"j({"center": "Energy", "branches": []})j", 0, { "Energy" } },
        { "nothing at all", R"j({"branches": [""]})j", 0, {} },
        { "plain and mapped branches",
            R"j({"title": "Energy", "items": ["Heat", {"label": "Light", "children": "Sun"}]})j", 2,
            { "Energy", "Heat", "Light", "Sun" } },
        { "four items kept, empty ones dropped",
            R"j({"center": "C", "branches": [{"text": "B", "items": ["1", "", "2", "3", "4", "5", "6"]}]})j", 1,
            { "C", "B", "1", "2", "3", "4" } },
        { "no centre text", R"j({"branches": ["A"]})j", 1, { "?", "A" } },
        { "nine branches: eight", R"j({"branches": ["1", "2", "3", "4", "5", "6", "7", "8", "9"]})j", 8,
            { "?", "1", "2", "3", "4", "5", "6", "7", "8" } },
        { "dropped entries count against the eight", R"j({"branches": ["", "", "", "", "", "", "", "", "9"]})j", 0,
            {} },
    };
    for (const Case &c : cases) {
        const Drawn d = draw(fgMindMap, c.json);
        EXPECT_EQ(boxesOf(d).size(), c.boxes) << c.name;
        EXPECT_EQ(d.words(), c.words) << c.name;
    }
}

TEST_F(MindMapTest, SidesAndColours)
{
    const char *json = R"j({"center": "Core", "branches": ["a", "b", "c", "d", "e", "f"]})j";
    for (const bool rtl : { false, true }) {
        const Drawn d = draw(fgMindMap, json, 1000, rtl);
        const auto boxes = boxesOf(d);
        // The checks below index up to 5, so a wrong count must stop the test here.
        ASSERT_EQ(boxes.size(), 6u);
        // The comparison with rtl flips the expected side: box 0 lies left of the centre normally,
        // but with rtl set true != true is false, so it must lie right of it.
        const double cx = centreOf(*d.strokes()[0]).x();
        // The first three on the start side, the rest on the other.
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(centreOf(*boxes[i]).x() < cx, (i < 3) != rtl) << i << " rtl " << rtl;
        // Colours cycle through five; the sixth is the brand again.
        EXPECT_EQ(boxes[0]->parts()[1].color, palette.brand);
        EXPECT_EQ(boxes[1]->parts()[1].color, kFigOrange);
        // Index 5 wraps around to 0, because 5 mod 5 is 0.
        EXPECT_EQ(boxes[5]->parts()[1].color, palette.brand);
        // Boxes stack downwards within a side.
        EXPECT_LT(centreOf(*boxes[0]).y(), centreOf(*boxes[1]).y());
    }
}

} // namespace
} // namespace ivra::whiteboard::figures
