/*
 * Checks how region keys of a Venn diagram are read and what fgVenn draws from them. fgVennKey
 * turns a key into a bit mask over the sets, and the drawing tests rely on the same reading when
 * labels and shading name regions in different spellings. Strokes, words and fades are counted in
 * drawing order, with the universe box ahead of the circles. The rest covers limits on large
 * input, mirroring, the size of the circles and the caption.
 */
#include "figure_fixture.h"

namespace ivra::whiteboard::figures {
namespace {

class VennTest : public FigureFixture { };

TEST_F(VennTest, RegionKeys)
{
    const QStringList two { "Math", "Science" };
    const QStringList setB { "B", "Other" };
    struct Case {
        const char *key;
        QStringList sets;
        std::optional<int> mask;
    };
    // Bit 0 stands for the first set, bit 1 for the second and bit 2 for the third, so "ab" is 1 +
    // 2 = 3 and "science" is 2. Zero is the region outside the sets, whereas nullopt means that
    // the key names no region, as "C" does with two sets. A repeated letter counts once, so "AAB"
    // is 3 as well.
    const Case cases[] = {
        { "A", two, 1 }, { "ab", two, 3 }, { "BA", two, 3 }, { "AAB", two, 3 }, { "C", two, std::nullopt },
        { "AC", two, std::nullopt }, { "abc", { "a1", "b1", "c1" }, 7 }, { "Math & Science", two, 3 },
        { "math and science", two, 3 }, { "science", two, 2 }, { "Math\u2229Science", two, 3 }, { "A\u2229B", two, 3 },
        { "a & b", two, 3 }, { "Math and B", two, 3 }, { "A & C", two, std::nullopt },
        { "Math + Art", two, std::nullopt }, { "A only", two, std::nullopt }, { " outside ", two, 0 }, { "U", two, 0 },
        { "Rest", two, 0 }, { "", two, 0 }, { "b", setB, 1 }, // a set called B wins over the letter form
        { "ABCA", { "a1", "b1", "c1" }, std::nullopt }, // too long for letters, names no set
    };
    for (const Case &c : cases)
        EXPECT_EQ(fgVennKey(QString::fromUtf8(c.key), c.sets), c.mask) << c.key;
}

TEST_F(VennTest, WhatIsDrawn)
{
    struct Case {
        const char *name;
        const char *json;
        size_t strokes;
        QStringList words;
        size_t fades = 0;
    };
    // The strokes are the circles plus the universe box if there is one; a fade is the hatching of
    // a shaded region. "A", "a" and "P" all come to mask 1, so four shading entries leave one
    // fade.
    const Case cases[] = {
        { "one set: caption only", R"j({"sets": ["A"], "text": "Sets"})j", 0, { "Sets" } },
        { "no sets, no caption", R"j({"regions": {"A": "x"}})j", 0, {} },
        { "two sets", R"j({"sets": ["Cats", "Dogs"]})j", 2, { "Cats", "Dogs" } },
        { "five names: three circles", R"j({"circles": ["A1", "B1", "C1", "D1", "E1"]})j", 3, { "A1", "B1", "C1" } },
        { "regions that name no region", R"j({"sets": ["P", "Q"], "regions": {"C": "c", "AC": "ac", "R": "r"}})j", 2,
            { "P", "Q" } },
        { "region labels in mask order, empty dropped",
            R"j({"sets": ["P", "Q"], "regions": {"AB": ["both", " "], "A": "only p", "B": 7}})j", 2,
            { "P", "Q", "only p", "7", "both" } },
        { "universe box and label first", R"j({"sets": ["P", "Q"], "universe": true})j", 3, { "U", "P", "Q" } },
        { "universe false", R"j({"sets": ["P", "Q"], "universe": false})j", 2, { "P", "Q" } },
        { "outside shading makes the box", R"j({"sets": ["P", "Q"], "shade": ["none"]})j", 3, { "P", "Q" }, 1 },
        { "a region listed again hatches once", R"j({"sets": ["P", "Q"], "shade": ["A", "a", "P", "A"], "text": "c"})j",
            2, { "P", "Q", "c" }, 1 },
        { "each region its own hatching", R"j({"sets": ["P", "Q"], "shade": "AB"})j", 2, { "P", "Q" }, 1 },
    };
    for (const Case &c : cases) {
        const Drawn d = draw(fgVenn, c.json);
        EXPECT_EQ(d.strokes().size(), c.strokes) << c.name;
        EXPECT_EQ(d.words(), c.words) << c.name;
        EXPECT_EQ(d.fades().size(), c.fades) << c.name;
    }
}

TEST_F(VennTest, LabelsOfOneRegionAccumulateAcrossSpellings)
{
    // Both keys come to mask 3. The first list is cut after six labels, which drops "7", and the
    // second list is then added to the same stack instead of replacing it.
    const Drawn d = draw(fgVenn,
        R"j({"sets": ["P", "Q"], "regions": {"A∩B": ["1", "2", "3", "4", "5", "6", "7"], "A & B": ["8", "9"]}})j");
    EXPECT_EQ(d.words(), (QStringList { "P", "Q", "1", "2", "3", "4", "5", "6", "8", "9" }));
    // Stacked downwards around the lens between the circles.
    EXPECT_LT(d.text("1")->offset().y(), d.text("9")->offset().y());
    // The pair of circles is centred on a board 1000 wide, so the lens lies around 500.
    EXPECT_NEAR(centreOf(*d.text("1")).x(), 500, 2);
}

TEST_F(VennTest, HostileRegionsStayBounded)
{
    // Hundreds of spellings of one region and a long shading list: one hatching per region,
    // a bounded stack of labels.
    ValueMap regions;
    ValueList shade;
    for (int i = 0; i < 300; ++i) {
        // The run of i spaces makes 300 different map keys that all mean P and Q, asking for 1800
        // labels in one region.
        regions.insert(QStringLiteral("p") + QString(i, u' ') + QStringLiteral("&q"),
            Value(ValueList { "x", "y", "z", "w", "v", "u" }));
        shade.emplace_back(i % 2 ? "ab" : "none");
    }
    const Drawn d = draw(
        fgVenn, Value(ValueMap { { "sets", ValueList { "P", "Q" } }, { "regions", regions }, { "shade", shade } }));
    // The shading alternates between two regions, masks 3 and 0, so 300 entries give two fades.
    EXPECT_EQ(d.fades().size(), 2u);
    // Two set names and at most 24 labels for the region remain.
    EXPECT_EQ(d.texts().size(), 2u + 24u);
}

TEST_F(VennTest, RightToLeftMirrors)
{
    const char *json = R"j({"sets": ["P", "Q"], "universe": "Ω", "regions": {"outside": "far"}})j";
    for (const bool rtl : { false, true }) {
        const Drawn d = draw(fgVenn, json, 1000, rtl);
        ASSERT_EQ(d.strokes().size(), 3u);
        // Stroke 0 is the universe box, so the circles of P and Q are strokes 1 and 2.
        const double p = centreOf(*d.strokes()[1]).x();
        const double q = centreOf(*d.strokes()[2]).x();
        EXPECT_EQ(p < q, !rtl);
        const QRectF box = d.strokes()[0]->bounds();
        const QRectF universe = d.text("Ω")->bounds();
        const QRectF far = d.text("far")->bounds();
        // The universe label in the start corner, the outside stack at the far end.
        EXPECT_LT(std::abs((rtl ? box.right() - universe.right() : universe.left() - box.left()) - 10), 5) << rtl;
        EXPECT_LT(std::abs((rtl ? far.left() - box.left() : box.right() - far.right()) - 12), 5) << rtl;
    }
}

TEST_F(VennTest, CursorAndCaption)
{
    const Drawn plain = draw(fgVenn, R"j({"sets": ["P", "Q"]})j", 640);
    // Two circles of radius min(0.25 · 568, 128) under the names; the cursor 6 below them.
    const double r = 128;
    const QRectF circle = plain.strokes()[0]->bounds();
    EXPECT_NEAR(circle.height(), 2 * r, 5);
    EXPECT_NEAR(plain.y, circle.bottom() + 6, 4);

    // A single string gives fewer than the two sets a diagram needs, which leaves the caption
    // alone.
    const Drawn fallback = lay(QStringLiteral("venn"), R"j({"sets": "Only one", "text": "A caption"})j");
    EXPECT_EQ(fallback.words(), QStringList { "A caption" });
}

} // namespace
} // namespace ivra::whiteboard::figures
