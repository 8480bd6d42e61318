/*
 * Draws atoms from JSON and checks the strokes and words that come out. The strokes have a fixed
 * order: the nucleus, then for each shell its ring and, if the shell has electrons, one more item
 * holding them all. The indexes in the tests and the search for rings both depend on that order.
 * Words come as the nucleus texts, the count of each shell and then the caption.
 */
#include "figure_fixture.h"

#include <whiteboard/engine/figures/figure_helpers.h>

namespace ivra::whiteboard::figures {
namespace {

class AtomTest : public FigureFixture { };

// The rings are the stroke items without fill after the nucleus; electrons are filled.
std::vector<const StrokeInk *> ringsOf(const std::vector<const StrokeInk *> &strokes)
{
    // Counting from 1 skips the nucleus and also makes an empty list give an empty result.
    std::vector<const StrokeInk *> out;
    for (size_t i = 1; i < strokes.size(); ++i) {
        if (!strokes[i]->hasFill())
            out.push_back(strokes[i]);
    }
    return out;
}

// Three filled shells give 1 + 3 × 2 = 7 strokes, with the rings at 1, 3 and 5 and the electrons
// at 2, 4 and 6.
TEST_F(AtomTest, ShellsRingsAndElectrons)
{
    const Drawn d = draw(fgAtom, R"j({"shells": [2, 8, 1], "symbol": "Na"})j");
    const auto strokes = d.strokes();
    // Nucleus, then per shell its ring and its electrons.
    ASSERT_EQ(strokes.size(), 7u);
    EXPECT_EQ(strokes[0]->parts()[0].color, kFigRed);
    const auto rings = ringsOf(strokes);
    ASSERT_EQ(rings.size(), 3u);
    // The first is 32 + 52 - 0.4 × 32 = 71.2, and the next two lie 32 further out each.
    const double radii[] = { 71.2, 103.2, 135.2 };
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(rings[i]->bounds().width() / 2, radii[i], 2.5) << i;
    EXPECT_EQ(strokes[2]->parts().size(), 2 * 2u); // fill and outline per electron
    EXPECT_EQ(strokes[2]->parts()[1].color, kFigBlue);
    EXPECT_EQ(strokes[4]->parts().size(), 2 * 8u);
    EXPECT_EQ(strokes[6]->parts().size(), 2u);
    // The outermost shell's electrons are orange where the first shell's are blue.
    EXPECT_EQ(strokes[6]->parts()[1].color, kFigOrange);
    EXPECT_EQ(d.words(), (QStringList { "Na", "2", "8", "1" }));
    // The cursor 6 below the outermost ring.
    EXPECT_NEAR(d.y, rings[2]->bounds().bottom() + 6, 2.5);
}

TEST_F(AtomTest, ShellEntries)
{
    struct Case {
        const char *json;
        std::vector<int> electrons; // per shell
    };
    // In the first row text, null and "1/0" count as 0, 40 is capped at 32, -3 is raised to 0 and
    // 2.5 rounds to 3. The second row has seven entries, of which six are kept. A string or a bare
    // number in place of the list draws no stroke at all.
    const Case cases[] = {
        { R"j({"shells": ["word", null, "1/0", 40, -3, 2.5]})j", { 0, 0, 0, 32, 0, 3 } },
        { R"j({"shells": ["2.5", 1, 1, 1, 1, 1, 1]})j", { 3, 1, 1, 1, 1, 1 } },
        { R"j({"electrons": [1], "shells": null})j", { 1 } },
        { R"j({"shells": "2,8,1", "text": "Sodium"})j", {} },
        { R"j({"shells": 3})j", {} },
    };
    for (const Case &c : cases) {
        const Drawn d = draw(fgAtom, c.json);
        const auto strokes = d.strokes();
        // Also keeps rings[0] below from being read when there is no ring.
        if (c.electrons.empty()) {
            EXPECT_TRUE(strokes.empty()) << c.json;
            continue;
        }
        const auto rings = ringsOf(strokes);
        ASSERT_EQ(rings.size(), c.electrons.size()) << c.json;
        QStringList labels;
        size_t electronItems = 0;
        for (const int e : c.electrons) {
            labels << QString::number(e);
            // A shell of 0 keeps its ring and its label but has no electron item, so the first row
            // comes to 1 + 6 + 2 = 9 strokes.
            electronItems += e > 0;
        }
        EXPECT_EQ(strokes.size(), 1 + rings.size() + electronItems) << c.json;
        EXPECT_EQ(d.words(), labels) << c.json;
        // Five or six shells sit 24 apart, fewer 32.
        const double gap = c.electrons.size() > 4 ? 24 : 32;
        // Gives 66.4 for a gap of 24 and 71.2 for a gap of 32.
        EXPECT_NEAR(rings[0]->bounds().width() / 2, gap + 52 - 0.4 * gap, 2.5) << c.json;
    }
}

TEST_F(AtomTest, NucleusTexts)
{
    struct Case {
        const char *json;
        QStringList words;
        double symbolRise; // how far the symbol's centre stands above the nucleus centre
    };
    // The second line needs a symbol and a proton count: "many" is dropped and leaves "11p", while
    // neutrons without protons, or counts without a symbol, write nothing.
    const Case cases[] = {
        { R"j({"shells": [2], "symbol": "He"})j", { "He", "2" }, 0 },
        { R"j({"shells": [2], "symbol": "C", "protons": 6, "neutrons": "6"})j", { "C", "6p 6n", "2" }, 7 },
        { R"j({"shells": [2], "symbol": "Na", "protons": "11", "neutrons": "many"})j", { "Na", "11p", "2" }, 7 },
        { R"j({"shells": [2], "protons": 6, "neutrons": 6})j", { "2" }, 0 },
        { R"j({"shells": [2], "symbol": "H", "neutrons": 1})j", { "H", "2" }, 0 },
    };
    for (const Case &c : cases) {
        const Drawn d = draw(fgAtom, c.json);
        EXPECT_EQ(d.words(), c.words) << c.json;
        // A single word is the shell's count, so there is no symbol to measure.
        if (c.words.size() < 2)
            continue;
        const QPointF nucleus = centreOf(*d.strokes()[0]);
        // y grows downwards, so a symbol above the centre gives a positive difference.
        EXPECT_NEAR(nucleus.y() - centreOf(*d.texts()[0]).y(), c.symbolRise, 1.5) << c.json;
    }
}

TEST_F(AtomTest, CaptionsAndDirection)
{
    // The name serves as caption when there is no text; a text that is present wins even when
    // empty, and then no caption is drawn.
    EXPECT_EQ(draw(fgAtom, R"j({"shells": [1], "name": "Hydrogen"})j").words().last(), "Hydrogen");
    EXPECT_EQ(draw(fgAtom, R"j({"shells": [1], "text": "", "name": "Hydrogen"})j").words(), QStringList { "1" });
    // Nothing is mirrored on a right-to-left board.
    const Drawn ltr = draw(fgAtom, R"j({"shells": [2, 3], "symbol": "Li"})j");
    const Drawn rtl = draw(fgAtom, R"j({"shells": [2, 3], "symbol": "Li"})j", 1000, true);
    // Must hold before the loop, which indexes both lists by the length of one.
    ASSERT_EQ(ltr.items.size(), rtl.items.size());
    for (size_t i = 0; i < ltr.items.size(); ++i)
        EXPECT_EQ(ltr.items[i]->bounds(), rtl.items[i]->bounds());
}

} // namespace
} // namespace ivra::whiteboard::figures
