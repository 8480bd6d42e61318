/*
 * Draws trees with fgTree from JSON or from built values and checks the texts, strokes and
 * positions that come out. The result of draw() is read through words(), texts() and strokes(),
 * whose order is part of what is expected. Two layouts are covered: boxes joined by edges from the
 * top down, and a sideways form without boxes for branches with probabilities. The other tests
 * hold the limits on depth and children and the mirroring on right-to-left boards.
 */
#include "figure_fixture.h"

namespace ivra::whiteboard::figures {
namespace {

class TreeTest : public FigureFixture { };

TEST_F(TreeTest, Structure)
{
    struct Case {
        const char *name;
        const char *json;
        QStringList words;
        size_t strokes; // boxes (top-down) and edges
    };
    // Strokes are written as boxes plus edges: Animals, Cats, Dogs and Pug make 4 boxes and 3
    // edges. Without a root the two children that are kept still have an edge each, hence 2 + 2.
    // The sideways case has 2 edges and no boxes, and its probabilities come before the outcome
    // labels.
    const Case cases[] = {
        { "no children: caption only", R"j({"root": "R", "children": [], "text": "Tree"})j", { "Tree" }, 0 },
        { "top-down with boxes", R"j({"root": "Animals", "children": ["Cats", {"name": "Dogs", "nodes": ["Pug"]}]})j",
            { "Animals", "Cats", "Dogs", "Pug" }, 4 + 3 },
        { "a map as root is its text", R"j({"root": {"label": "x"}, "children": ["a"]})j", { "{label: x}", "a" },
            2 + 1 },
        { "dropped nodes", R"j({"children": [null, [1], true, 7, {"text": "t"}]})j", { "7", "t" }, 2 + 2 },
        { "seven children: six", R"j({"root": "R", "children": ["1", "2", "3", "4", "5", "6", "7"]})j",
            { "R", "1", "2", "3", "4", "5", "6" }, 7 + 6 },
        { "sideways from a probability",
            R"j({"root": "Start", "children": [{"label": "H", "p": "1/2", "end": "win"}, {"label": "T", "p": "1/2"}]})j",
            { "Start", "1/2", "1/2", "H", "win", "T" }, 2 },
        { "a direction that names none of the words draws top-down",
            R"j({"direction": "down", "root": "S", "children": [{"label": "H", "p": "1/2"}]})j", { "S", "1/2", "H" },
            2 + 1 },
    };
    for (const Case &c : cases) {
        const Drawn d = draw(fgTree, c.json);
        EXPECT_EQ(d.words(), c.words) << c.name;
        EXPECT_EQ(d.strokes().size(), c.strokes) << c.name;
    }
}

TEST_F(TreeTest, LevelsBelowTheFifthAreCut)
{
    // The root counts as the first level, so the fifth is "4", and both "5" and "6" are left out.
    const Drawn d = draw(fgTree,
        R"j({"root": "0", "children": [{"label": "1", "children": [{"label": "2", "children": [{"label": "3",
            "children": [{"label": "4", "children": [{"label": "5", "children": ["6"]}]}]}]}]}]})j");
    EXPECT_EQ(d.words(), (QStringList { "0", "1", "2", "3", "4" }));
}

TEST_F(TreeTest, HostileTreesStayBounded)
{
    // Seven children at every level, six levels deep: five levels of six children are read.
    Value node("leaf");
    // The tree grows from the leaf upwards: each pass puts seven copies of the former node under a
    // new one.
    for (int level = 0; level < 6; ++level)
        node = Value(ValueMap { { "label", "n" }, { "children", ValueList(7, node) } });
    const Drawn d = draw(fgTree, Value(ValueMap { { "root", "r" }, { "children", node["children"] } }));
    // That is 1555 texts: the root and four levels below it, each six times the one before. The
    // seventh children and the deeper levels add nothing.
    EXPECT_EQ(d.texts().size(), size_t(1 + 6 + 36 + 216 + 1296));
}

TEST_F(TreeTest, SidewaysLabelsAndMirroring)
{
    const char *json = R"j({"root": "S", "children": [{"label": "Up", "p": "0.3"}, {"label": "Down", "p": "0.7"}]})j";
    for (const bool rtl : { false, true }) {
        const Drawn d = draw(fgTree, json, 1000, rtl);
        const auto up = d.text("Up")->bounds();
        const auto down = d.text("Down")->bounds();
        const auto root = d.text("S")->bounds();
        // The upper branch's probability above its edge, the lower one's below it.
        const auto strokes = d.strokes();
        // The unit of slack lets a label's bounds just reach the middle of its edge.
        EXPECT_LT(d.text("0.3")->bounds().bottom(), strokes[0]->bounds().center().y() + 1);
        EXPECT_GT(d.text("0.7")->bounds().top(), strokes[1]->bounds().center().y() - 1);
        EXPECT_LT(up.center().y(), down.center().y());
        // Columns run away from the start side.
        EXPECT_EQ(root.center().x() < up.center().x(), !rtl);
    }
}

TEST_F(TreeTest, TopDownMirrorsSlots)
{
    const char *json = R"j({"root": "R", "children": ["First", "Second"]})j";
    const Drawn ltr = draw(fgTree, json);
    const Drawn rtl = draw(fgTree, json, 1000, true);
    EXPECT_LT(ltr.text("First")->bounds().center().x(), ltr.text("Second")->bounds().center().x());
    EXPECT_GT(rtl.text("First")->bounds().center().x(), rtl.text("Second")->bounds().center().x());
    // Children one level below the root.
    EXPECT_GT(ltr.text("First")->bounds().top(), ltr.text("R")->bounds().bottom() + 40);
}

} // namespace
} // namespace ivra::whiteboard::figures
