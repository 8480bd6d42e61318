/*
 * Lays out single blocks on a board and checks the ink items and the cursor that result. Each test
 * passes a block to lay(), then takes items by index, so the order in which a block adds its text
 * and strokes is part of what is fixed here. Positions are worked out from the start of the
 * writing at 40, the side margin of 36 and the measured size of the text. Many tests repeat the
 * layout right to left, where some blocks mirror and others stay centred.
 */
#include "board_fixture.h"

#include <whiteboard/engine/render/doodles.h>

#include <gtest/gtest.h>

#include <QSet>

namespace ivra::whiteboard {
namespace {

// An Arabic word, used where script decides font, size or direction.
const QString kArabic = QStringLiteral(u"\u0627\u0644\u0645\u0627\u0621");

class BlockLayoutTest : public BoardFixture {
protected:
    // The two accessors take an item by its place in drawing order and check its kind, so a change
    // in that order shows up as a failure naming the index.
    static const TextInk &textAt(const Laid &laid, size_t i)
    {
        const auto *text = as<TextInk>(laid.items.at(i));
        EXPECT_NE(text, nullptr) << i;
        return *text;
    }
    static const StrokeInk &strokeAt(const Laid &laid, size_t i)
    {
        const auto *stroke = as<StrokeInk>(laid.items.at(i));
        EXPECT_NE(stroke, nullptr) << i;
        return *stroke;
    }
};

TEST_F(BlockLayoutTest, EmptyTextsDrawNothing)
{
    // Every text, list and icon is left empty. Such a block must add no ink and also leave the
    // cursor where it was, or a blank block would open a gap on the board.
    const BoardBlock blocks[]
        = { { TitleBlock {} }, { HeadingBlock {} }, { KeyBoxBlock {} }, { CorrectionBlock {} }, { EquationBlock {} },
              { BulletsBlock {} }, { TableBlock {} }, { FlowBlock {} }, { DoodlesBlock {} }, { AnnotateBlock {} } };
    for (const BoardBlock &block : blocks) {
        const Laid laid = lay(block);
        // The index of the variant identifies the block in a failure message, as the blocks have
        // no names.
        EXPECT_TRUE(laid.items.empty()) << block.block.index();
        EXPECT_EQ(laid.y, laid.y0) << block.block.index();
    }
}

TEST_F(BlockLayoutTest, TitleUnderlineOverhangsTheEndOfTheWriting)
{
    for (const bool rtl : { false, true }) {
        const Laid laid = lay({ TitleBlock { QStringLiteral("Photosynthesis") } }, 1000, rtl);
        ASSERT_EQ(laid.items.size(), 2u);
        const TextInk &title = textAt(laid, 0);
        const double x = title.offset().x();
        const double w = title.text().width();
        // The offset is the left edge of the text in both directions. With a title 400 wide, a
        // right-to-left board puts it at 1000 - 36 - 400 = 564, so it ends at the right margin.
        EXPECT_DOUBLE_EQ(x, rtl ? 1000 - 36 - w : 36);
        EXPECT_DOUBLE_EQ(title.text().style().fontSize, 54);
        const QRectF underline = strokeAt(laid, 1).bounds();
        // The line reaches 8 beyond the start of the writing and 30 beyond its end. Right to left
        // the end is on the left, so the 30 moves to that side and the 8 to the other.
        EXPECT_DOUBLE_EQ(underline.left(), rtl ? x - 30 : x - 8);
        EXPECT_GT(underline.right(), (rtl ? x + w + 8 : x + w + 30) - 4);
        EXPECT_EQ(strokeAt(laid, 1).parts()[0].color, palette.brand);
        // A title 70 high puts the underline at 40 + 70 + 6 = 116 and the cursor at 142. The
        // cursor is counted from the intended line, not from the stroke's bounds, which may differ
        // slightly.
        const double u = 40 + title.text().height() + 6;
        EXPECT_NEAR(underline.center().y(), u, 3.2);
        EXPECT_DOUBLE_EQ(laid.y, u + 26);
    }
}

TEST_F(BlockLayoutTest, ParagraphSizesRolesAndPlaces)
{
    struct Case {
        const char *name;
        TextBlock block;
        bool rtl;
        double fontSize;
        QString family;
    };
    // The base sizes are 26, 31 and 38, and just the lower-case "s" and "l" leave the middle one.
    // A second factor goes with the font: 1.05 for Kalam in ink and 1.08 in red, so red middle
    // text is 33.48. Arabic switches family with the colour too, with no factor for ink and 1.05
    // for red.
    const Case cases[] = {
        { "small", { "Leaves", InkColor::ink, "s" }, false, 26 * 1.05, "Kalam" },
        { "large", { "Leaves", InkColor::ink, "l" }, false, 38 * 1.05, "Kalam" },
        { "capital L is middle", { "Leaves", InkColor::ink, "L" }, false, 31 * 1.05, "Kalam" },
        { "a word is middle", { "Leaves", InkColor::ink, "large" }, false, 31 * 1.05, "Kalam" },
        { "red is hand", { "Leaves", InkColor::red }, false, 31 * 1.08, "Kalam" },
        { "arabic ink is body", { kArabic, InkColor::ink }, true, 31, "Tajawal" },
        { "arabic red is hand", { kArabic, InkColor::red }, true, 31 * 1.05, "Aref Ruqaa" },
        { "centred ignores rtl", { "Leaves", InkColor::ink, "", true }, true, 31 * 1.05, "Kalam" },
    };
    for (const Case &c : cases) {
        const Laid laid = lay({ c.block }, 1000, c.rtl);
        ASSERT_EQ(laid.items.size(), 1u) << c.name;
        const TextInk &text = textAt(laid, 0);
        EXPECT_DOUBLE_EQ(text.text().style().fontSize, c.fontSize) << c.name;
        EXPECT_EQ(text.text().style().font.families().at(0), c.family) << c.name;
        EXPECT_EQ(text.text().style().color, palette.of(c.block.color)) << c.name;
        const double w = text.text().width();
        // Centring is tested before direction, as it overrides it: a text 200 wide stands at 400
        // when centred, at 764 right to left and at 36 otherwise.
        const double x = c.block.center ? (1000 - w) / 2 : c.rtl ? 1000 - 36 - w : 36;
        EXPECT_DOUBLE_EQ(text.offset().x(), x) << c.name;
        EXPECT_DOUBLE_EQ(laid.y, 40 + text.text().height()) << c.name;
    }
}

TEST_F(BlockLayoutTest, AWrappedBulletHasOneDotLevelWithItsFirstLine)
{
    const QString longItem = QStringLiteral("a bullet whose words run on and on until they wrap onto a second line "
                                            "and then a third line of the same bullet item");
    // The narrow board makes the first item wrap, which is what separates the dot's position from
    // the middle of the text.
    const Laid laid = lay({ BulletsBlock { { longItem, QStringLiteral("short") }, InkColor::green } }, 640);
    ASSERT_EQ(laid.items.size(), 4u); // dot, text, dot, text
    const StrokeInk &dot = strokeAt(laid, 0);
    const TextInk &text = textAt(laid, 1);
    ASSERT_GE(text.text().lines().size(), 3u);
    // A wrapped item fills the whole room of 534, from 66 to 600.
    EXPECT_DOUBLE_EQ(text.text().width(), 640 - 106);
    EXPECT_DOUBLE_EQ(text.offset().x(), 66);
    const BoardText::Line first = text.text().lines()[0];
    EXPECT_NEAR(dot.bounds().center().x(), 46, 1);
    // The dot is placed from the baseline of the first line. With a baseline at 30 and an ascent
    // of 28 it sits at 40 + 30 - 9.8 = 60.2. Taking the height of the whole text instead would
    // move it down beside the second line.
    EXPECT_NEAR(dot.bounds().center().y(), 40 + first.baseline - 0.35 * first.ascent, 1);
    EXPECT_EQ(dot.parts()[0].fill, palette.brand); // bullets are brand, whatever the text colour
    EXPECT_EQ(text.text().style().color, palette.green);
    // The next bullet starts below all lines of the one before, with 8 between them.
    EXPECT_DOUBLE_EQ(textAt(laid, 3).offset().y(), 40 + text.text().height() + 8);

    const Laid rtl = lay({ BulletsBlock { { kArabic } } }, 640, true);
    // Distances are mirrored from the right edge: the dot at 594 and the text ending at 574.
    EXPECT_NEAR(strokeAt(rtl, 0).bounds().center().x(), 640 - 46, 1);
    EXPECT_DOUBLE_EQ(textAt(rtl, 1).offset().x(), 640 - 66 - textAt(rtl, 1).text().width());
}

TEST_F(BlockLayoutTest, KeyBoxIsCentredWithAFillAfterItsOutline)
{
    // The board is right to left on purpose, to show that the box stays centred and does not move
    // to the margin.
    const Laid laid = lay({ KeyBoxBlock { QStringLiteral("Plants make sugar from light") } }, 1000, true);
    ASSERT_EQ(laid.items.size(), 2u);
    const StrokeInk &box = strokeAt(laid, 0);
    const TextInk &text = textAt(laid, 1);
    EXPECT_TRUE(box.hasFill());
    // The box is one item whose first part carries the fill, and it precedes the text so that the
    // fill cannot cover the words.
    EXPECT_EQ(box.parts()[0].fill, palette.brandSoft);
    EXPECT_NEAR(box.bounds().center().x(), 500, 2);
    EXPECT_NEAR(text.offset().x() + text.text().width() / 2, 500, 1e-9);
    EXPECT_DOUBLE_EQ(text.offset().y(), 40 + 15);
    // The padding is 15 above and below: text 40 high starts at 55 and leaves the cursor at 110.
    EXPECT_DOUBLE_EQ(laid.y, 40 + text.text().height() + 30);
}

TEST_F(BlockLayoutTest, EquationsFallBackToTextWhenTypesettingFails)
{
    // No typesetter yet, one that draws nothing, and one that runs 900 below its start.
    const auto engine = [](double drop, bool draws) {
        return FigureEngine { {}, [drop, draws](Fig &fig, const QString &, const QColor &color) {
                                 if (draws) {
                                     QPainterPath path(QPointF(100, fig.layout.y));
                                     path.lineTo(200, fig.layout.y + 10);
                                     fig.layout.add(fig.layout.stroke(fig.step, path, color));
                                 }
                                 fig.layout.y += drop;
                             } };
    };
    struct Case {
        const char *name;
        EquationBlock block;
        FigureEngine engine;
        QString written; // empty: the formula stands
    };
    // A formula counts as failed if there is no typesetter, if it adds no ink or if it runs too
    // far down. The block's text is then written, or the formula's source if that text is empty,
    // as with "x^2". A block without a formula is written as text even though a working typesetter
    // is at hand.
    const Case cases[] = {
        { "no typesetter", { "E = mc2", InkColor::blue, "E=mc^2" }, {}, "E = mc2" },
        { "draws nothing", { "", InkColor::blue, "x^2" }, engine(50, false), "x^2" },
        { "runs 900 down", { "x squared", InkColor::blue, "x^2" }, engine(900, true), "x squared" },
        { "stands", { "x squared", InkColor::blue, "x^2" }, engine(60, true), "" },
        { "text only", { kArabic, InkColor::ink, "" }, engine(60, true), kArabic },
    };
    for (const Case &c : cases) {
        const Laid laid = lay({ c.block }, 1000, false, c.engine);
        // In the case that runs 900 down the stroke was already on the board. One item in total
        // means that it has been taken off again before the text was written.
        ASSERT_EQ(laid.items.size(), 1u) << c.name;
        if (c.written.isEmpty()) {
            EXPECT_NE(as<StrokeInk>(laid.items[0]), nullptr) << c.name;
            // When the formula stands, the cursor is where the typesetter left it.
            EXPECT_DOUBLE_EQ(laid.y, 40 + 60) << c.name;
            continue;
        }
        const TextInk &text = textAt(laid, 0);
        EXPECT_EQ(text.text().layout().text(), c.written) << c.name;
        // The board is left to right in every case, so the direction comes from the text itself.
        EXPECT_EQ(text.text().direction(), c.written == kArabic ? Qt::RightToLeft : Qt::LeftToRight) << c.name;
        EXPECT_EQ(text.text().style().color, palette.of(c.block.color)) << c.name;
        EXPECT_NEAR(text.offset().x() + text.text().width() / 2, 500, 1e-9) << c.name;
        // After a failure the cursor starts again from 40. Neither the drop of 50 nor that of 900
        // may remain in it.
        EXPECT_DOUBLE_EQ(laid.y, 40 + text.text().height()) << c.name;
    }
}

TEST_F(BlockLayoutTest, CorrectionsStrikeEveryWrongLine)
{
    // With no wrong text there is nothing to strike, and the right text starts at the top with no
    // gap above it.
    const Laid right = lay({ CorrectionBlock { {}, QStringLiteral("2 + 2 = 4") } });
    ASSERT_EQ(right.items.size(), 2u); // the right text and its green underline
    EXPECT_EQ(textAt(right, 0).text().style().color, palette.ink);
    EXPECT_EQ(strokeAt(right, 1).parts()[0].color, palette.green);
    // Below the text come 2 down to the underline and 8 after it.
    EXPECT_DOUBLE_EQ(right.y, 40 + textAt(right, 0).text().height() + 2 + 8);

    // The line break fixes the number of lines, so the count of strikes does not depend on how the
    // text would wrap.
    const QString wrong = QStringLiteral("two plus two makes five\nand the sum of two odd numbers is odd");
    const Laid both = lay({ CorrectionBlock { wrong, QStringLiteral("4") } });
    const TextInk &struck = textAt(both, 0);
    ASSERT_EQ(struck.text().lines().size(), 2u);
    ASSERT_EQ(both.items.size(), 5u); // wrong text, two strikes, right text, underline
    EXPECT_EQ(struck.text().style().color, palette.red);
    for (size_t i = 0; i < 2; ++i) {
        // Each strike follows the measured left edge, width and baseline of its own line, with 4
        // over at both ends. One stroke through the middle of the block would run between the two
        // lines and cross out neither. It sits 0.3 of the ascent above the baseline, through the
        // body of the letters.
        const BoardText::Line line = struck.text().lines()[i];
        const QRectF strike = strokeAt(both, 1 + i).bounds();
        EXPECT_NEAR(strike.left(), 36 + line.left - 4, 2) << i;
        EXPECT_NEAR(strike.right(), 36 + line.left + line.width + 4, 2) << i;
        EXPECT_NEAR(strike.center().y(), 40 + line.baseline - 0.3 * line.ascent, 3) << i;
    }
    // The gap of 6 is counted from the height of the whole wrong text, not from its first line.
    EXPECT_DOUBLE_EQ(textAt(both, 3).offset().y(), 40 + struck.text().height() + 6);
}

TEST_F(BlockLayoutTest, AnnotationsPointFromTheTextToTheIcon)
{
    // Both directions share the same expected numbers: with an icon the group is centred and not
    // mirrored.
    for (const bool rtl : { false, true }) {
        const Laid bare = lay({ AnnotateBlock { QStringLiteral("sun") } }, 1000, rtl);
        ASSERT_EQ(bare.items.size(), 2u); // icon, arrow
        const QRectF icon = strokeAt(bare, 0).bounds();
        const QPainterPath &arrow = strokeAt(bare, 1).parts()[0].path;
        // Icon and arrow together take 164, so on a board of 1000 the group starts at 418. The
        // icon, 78 wide, is centred at 457, and the arrow runs from 574 back to its tip near 504.
        const double left = (1000 - 164) / 2.0;
        EXPECT_NEAR(icon.center().x(), left + 39, 3);
        // The first path element is where the arrow starts, which gives its direction; the bounds
        // alone would look the same for an arrow pointing the other way.
        EXPECT_DOUBLE_EQ(arrow.elementAt(0).x, left + 156); // starts 156 right of the icon's left
        EXPECT_NEAR(arrow.boundingRect().left(), left + 78 + 8, 0.6); // the tip, by the icon
        EXPECT_DOUBLE_EQ(bare.y, 40 + 78);
    }
    const Laid full = lay({ AnnotateBlock { QStringLiteral("bolt"), QStringLiteral("Energy"), QStringLiteral("flows"),
                              InkColor::orange } },
        1000, true);
    ASSERT_EQ(full.items.size(), 4u); // icon, arrow, text, sub
    const TextInk &main = textAt(full, 2);
    const TextInk &sub = textAt(full, 3);
    EXPECT_GT(main.offset().x(), strokeAt(full, 0).bounds().right()); // the text stands right of the icon
    EXPECT_DOUBLE_EQ(sub.offset().y(), main.offset().y() + main.text().height());
    EXPECT_EQ(main.text().style().color, palette.orange);
    // The second text keeps the colour of the block at three quarters of its opacity.
    EXPECT_NEAR(sub.text().style().color.alphaF(), 0.75, 0.01);

    // Without an icon there is no arrow and no centred group. The text then goes to the start
    // margin like a paragraph, which is the right one here.
    const Laid textOnly = lay({ AnnotateBlock { {}, QStringLiteral("Energy"), QStringLiteral("flows") } }, 1000, true);
    ASSERT_EQ(textOnly.items.size(), 2u);
    EXPECT_DOUBLE_EQ(textAt(textOnly, 0).offset().x(), 1000 - 36 - textAt(textOnly, 0).text().width());
}

TEST_F(BlockLayoutTest, Tables)
{
    const Laid headerOnly = lay({ TableBlock { { QStringLiteral("a"), QStringLiteral("b") }, {} } });
    ASSERT_EQ(headerOnly.items.size(), 3u); // the grid and two texts
    // The whole grid is a single stroke item, drawn ahead of the cell texts, with the header band
    // as its first part.
    const StrokeInk &grid = strokeAt(headerOnly, 0);
    ASSERT_EQ(grid.parts().size(), 2u);
    EXPECT_FALSE(grid.parts()[0].stroke); // the header band, filled after the grid is traced
    EXPECT_EQ(grid.parts()[0].fill, palette.brandSoft);
    // A row is as high as its tallest text but at least 29.9, plus 24 of padding. Text 40 high
    // gives 64 and a cursor at 104.
    EXPECT_DOUBLE_EQ(headerOnly.y, 40 + std::max(29.9, textAt(headerOnly, 1).text().height()) + 24);

    // Three columns from a longer row; the header's third cell stays empty.
    const Laid ragged = lay({ TableBlock { { "h1", "h2" }, { { "1", "2", "3" } } } }, 1000, true);
    // The grid and h1, h2, 1, 2 and 3. An empty cell adds no item, so the index of a text shifts
    // when a cell before it is empty.
    ASSERT_EQ(ragged.items.size(), 1u + 5u);
    EXPECT_EQ(textAt(ragged, 1).text().layout().text(), u"h1");
    // Right to left the first column is the rightmost, and its texts still come first.
    EXPECT_GT(textAt(ragged, 1).offset().x(), textAt(ragged, 2).offset().x());
    EXPECT_GT(textAt(ragged, 3).offset().x(), textAt(ragged, 4).offset().x());
    EXPECT_TRUE(textAt(ragged, 1).text().style().font.bold());
    EXPECT_FALSE(textAt(ragged, 3).text().style().font.bold());
}

TEST_F(BlockLayoutTest, WideTablesStayOnTheBoard)
{
    const QString wide = QStringLiteral("a rather long cell text that wants a wide column");
    struct Case {
        const char *name;
        int columns;
        QString first; // the first column's text; the others say "x"
    };
    const Case cases[] = {
        { "natural widths scaled down", 3, wide },
        { "one wide column among many narrow ones", 7, wide },
        { "as many columns as a table may have", 12, wide },
    };
    // The narrow and the normal width are both tried, as the same columns can fit on one and
    // overflow on the other.
    for (const double width : { 640.0, 1000.0 }) {
        for (const Case &c : cases) {
            QStringList row { c.first };
            for (int j = 1; j < c.columns; ++j)
                row << QStringLiteral("x");
            // The row serves as header and as two body rows, so bold header text is measured in
            // the same columns.
            const Laid laid = lay({ TableBlock { row, { row, row } } }, width);
            const QRectF grid = strokeAt(laid, 0).bounds();
            // The grid may come within 18 of the board's edges; the 4 allows for strokes that run
            // past their corners.
            EXPECT_GE(grid.left(), 18 - 4) << c.name << " " << width;
            EXPECT_LE(grid.right(), width - 18 + 4) << c.name << " " << width;
            // Item 0 is the grid and the rest are texts. Keeping them inside it shows that cells
            // wrap to their reduced columns instead of spilling over.
            for (size_t i = 1; i < laid.items.size(); ++i) {
                EXPECT_GE(laid.items[i]->bounds().left(), grid.left()) << c.name << " " << width;
                EXPECT_LE(laid.items[i]->bounds().right(), grid.right()) << c.name << " " << width;
            }
        }
    }
    // Three columns that only just overflow keep the 48-unit floor: the narrow one is 48 + 24
    // wide (the grid's strokes run 3 past its corners).
    QStringList row { wide, wide, QStringLiteral("x") };
    const Laid scaled = lay({ TableBlock { {}, { row } } }, 640);
    // With no header, the texts are items 1 to 3, and the third is the narrow last column.
    const TextInk &x = textAt(scaled, 3);
    const QRectF grid = strokeAt(scaled, 0).bounds();
    // Half of the 72 is 36, the distance from the column's middle to the right edge of the grid.
    EXPECT_NEAR(grid.right() - 3 - (x.offset().x() + x.text().width() / 2), 36, 1.5);
}

TEST_F(BlockLayoutTest, Flows)
{
    const Laid across = lay({ FlowBlock { { "seed", "plant" }, true, InkColor::green } });
    ASSERT_EQ(across.items.size(), 5u); // box, text, arrow, box, text
    EXPECT_EQ(strokeAt(across, 0).parts()[0].color, palette.green);
    // Boxes take the colour of the block, while the arrow between them stays in ink.
    EXPECT_EQ(strokeAt(across, 2).parts()[0].color, palette.ink);
    EXPECT_NEAR(strokeAt(across, 0).bounds().top(), strokeAt(across, 3).bounds().top(), 3);
    EXPECT_LT(strokeAt(across, 0).bounds().right(), strokeAt(across, 3).bounds().left());

    const Laid mirrored = lay({ FlowBlock { { "seed", "plant" }, true } }, 1000, true);
    EXPECT_GT(strokeAt(mirrored, 0).bounds().left(), strokeAt(mirrored, 3).bounds().right());
    const QPainterPath &arrow = strokeAt(mirrored, 2).parts()[0].path;
    // The arrow is reversed along with the boxes: its path begins on the right, at the first box,
    // and ends further left.
    EXPECT_GT(arrow.elementAt(0).x, arrow.elementAt(arrow.elementCount() - 1).x);

    const QString longNode = QStringLiteral("a node with very many words in it");
    // Four long nodes do not fit side by side in 640, so the row turns into a column. Item 3 is
    // still the second box, since the order of box, text and arrow is the same both ways.
    const Laid tooWide = lay({ FlowBlock { { longNode, longNode, longNode, longNode }, true, InkColor::red } }, 640);
    EXPECT_LT(strokeAt(tooWide, 0).bounds().bottom(), strokeAt(tooWide, 3).bounds().top()); // stacked
    EXPECT_EQ(strokeAt(tooWide, 0).parts()[0].color, palette.red);

    for (const bool horizontal : { false, true }) {
        // A box and its text. An arrow belongs between two nodes, so a lone node has none in
        // either direction.
        const Laid one = lay({ FlowBlock { { "alone" }, horizontal } });
        EXPECT_EQ(one.items.size(), 2u) << horizontal;
    }

    const Laid down = lay({ FlowBlock { { "a", "b", "c" } } });
    // Three boxes with a text each and two arrows make 8 items.
    ASSERT_EQ(down.items.size(), 3u * 2 + 2);
    // The padding is 24 in all. With text 40 high a box is 64, and three boxes with two gaps of 40
    // bring the cursor to 40 + 192 + 80 = 312.
    const double boxHeight = textAt(down, 1).text().height() + 24;
    EXPECT_NEAR(down.y, 40 + 3 * boxHeight + 2 * 40, 1e-9);
    EXPECT_NEAR(strokeAt(down, 0).bounds().width(), 170, 4); // the smallest box
}

TEST_F(BlockLayoutTest, DoodleNamesAndFallbacks)
{
    // The exact counts must be updated along with the library when an icon or an alias is added or
    // removed.
    EXPECT_EQ(Doodles::iconNames().size(), 43);
    EXPECT_EQ(Doodles::aliases().size(), 56);
    const QStringList icons = Doodles::iconNames();
    // An alias with the name of an icon would be ambiguous, as one of the two could not be
    // reached. The set makes the lookup simple.
    const QSet<QString> names(icons.begin(), icons.end());
    for (const QString &alias : Doodles::aliases())
        EXPECT_FALSE(names.contains(alias)) << alias.toStdString();
    for (const QString &name : Doodles::iconNames())
        EXPECT_TRUE(Doodles::build(name).has_value()) << name.toStdString();

    struct Case {
        const char *name;
        const char *icon; // nullptr: not in the library
    };
    // Case and outer spaces do not matter, and "testtube" is found with a space or a hyphen
    // inside. That does not hold for every name: "Light Bulb" is unknown although "Bulb" is an
    // alias.
    const Case cases[] = {
        { "idea", "lightbulb" },
        { "IDEA ", "lightbulb" },
        { "Bulb", "lightbulb" },
        { "Light Bulb", nullptr },
        { "test tube", "testtube" },
        { "Test-Tube", "testtube" },
        { "magnifying glass", "magnifier" },
        { "x", "cross" },
        { "bar chart", nullptr },
    };
    for (const Case &c : cases) {
        const auto parts = Doodles::build(QString::fromUtf8(c.name));
        // The assertion stops the test before the parts are read, because a name outside the
        // library yields an empty optional.
        ASSERT_EQ(parts.has_value(), c.icon != nullptr) << c.name;
        if (c.icon) {
            // Equal numbers of parts are taken as a sign of the same icon; the paths themselves
            // are not compared.
            EXPECT_EQ(parts->size(), Doodles::build(QString::fromUtf8(c.icon))->size()) << c.name;
        }
    }

    // Four kinds of name in one row: an unknown Latin name, a known icon, an Arabic word and an
    // emoji. Unknown words become a star, while the emoji is written as text.
    const Laid star = lay({ DoodlesBlock { { { "Light Bulb", {}, InkColor::red }, { "star" },
        { QStringLiteral(u"\u0645\u0627\u0621"), {}, InkColor::blue }, { QStringLiteral(u"\U0001F600") } } } });
    ASSERT_EQ(star.items.size(), 4u);
    EXPECT_EQ(strokeAt(star, 0).parts()[0].fill, palette.red); // the fallback star takes the item colour
    EXPECT_EQ(strokeAt(star, 1).parts()[0].fill, QColor(0xF6, 0xC3, 0x43)); // the named star is gold
    EXPECT_EQ(strokeAt(star, 2).parts()[0].fill, palette.blue);
    const TextInk &emoji = textAt(star, 3);
    // The emoji is set at 0.78 of the icon size of 92, which is 71.76.
    EXPECT_DOUBLE_EQ(emoji.text().style().fontSize, 0.78 * 92);
}

TEST_F(BlockLayoutTest, DoodleRows)
{
    // The light bulb: four parts, stroked 2.1 wide (the filament 1.68), in the box scaled to 92.
    const Laid bulb = lay({ DoodlesBlock { { { "lightbulb" } } } });
    const StrokeInk &icon = strokeAt(bulb, 0);
    ASSERT_EQ(icon.parts().size(), 4u);
    EXPECT_DOUBLE_EQ(icon.parts()[0].width, 2.1);
    EXPECT_DOUBLE_EQ(icon.parts()[2].width, 2.1 * 0.8);
    EXPECT_EQ(icon.parts()[2].color, QColor(0xF5, 0x9E, 0x0B));
    // Scaling to 92 makes one unit of the icon 0.92 wide. The box starts at 454 and the bulb 10
    // units in, so its left edge is near 463.2.
    EXPECT_NEAR(icon.bounds().left(), (1000 - 92) / 2.0 + 0.92 * 10, 2);
    EXPECT_DOUBLE_EQ(bulb.y, 40 + 92);

    // Unlabelled items: 92 per row and 14 between rows; four cells 36 apart fit in 640 − 72.
    std::vector<DoodleItem> items(9, DoodleItem { QStringLiteral("sun") });
    const Laid rows = lay({ DoodlesBlock { items } }, 640);
    // Four cells take 4 · 92 + 3 · 36 = 476 of the 568 available, and a fifth would need 604. Nine
    // items therefore make rows of 4, 4 and 1, and the cursor ends at 40 + 276 + 28 = 344.
    EXPECT_DOUBLE_EQ(rows.y, 40 + 3 * 92 + 2 * 14);
    EXPECT_NEAR(rows.items[3]->bounds().top(), rows.items[0]->bounds().top(), 2);
    // Item 4 is the first of the second row; unlabelled icons add one item each, so item and cell
    // indices agree.
    EXPECT_NEAR(rows.items[4]->bounds().top(), rows.items[0]->bounds().top() + 92 + 14, 2);
    EXPECT_NEAR(rows.items[8]->bounds().center().x(), 320, 2); // a row of one, centred

    // Right to left, the first item of a row stands at its right end.
    const Laid mirrored = lay({ DoodlesBlock { { { "sun", "first" }, { "drop", "second" } } } }, 1000, true);
    ASSERT_EQ(mirrored.items.size(), 4u);
    // With labels each cell adds its icon and then its label, so item 2 is the second icon.
    EXPECT_GT(mirrored.items[0]->bounds().left(), mirrored.items[2]->bounds().right());
    const TextInk &label = textAt(mirrored, 1);
    EXPECT_DOUBLE_EQ(label.offset().y(), 40 + 92 + 6);
    // The label starts 6 below the icon, at 98 within the row, and the row is as high as the icon
    // or the bottom of the label, whichever is lower on the board.
    EXPECT_DOUBLE_EQ(mirrored.y, 40 + std::max(92.0, 98 + label.text().height()));

    // A label wider than the room forms a row of its own (labels wrap at 180, so narrow the board).
    const Laid alone = lay({ DoodlesBlock { { { "sun" }, { "drop", "a label of some length here" } } } }, 300);
    // The first item has no label, so item 1 is already the second icon, and it must start below
    // the first.
    EXPECT_GT(alone.items[1]->bounds().top(), alone.items[0]->bounds().bottom());
}

} // namespace
} // namespace ivra::whiteboard
