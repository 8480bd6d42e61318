/*
 * Checks how blocks are dealt over pages, using blocks whose height, gap and cut points are simply
 * given, so each expected position follows from plain sums. layOut() builds the blocks, runs
 * paginate() and turns the result into indices and slices that compare and print easily. The last
 * test uses real text blocks with the fake measurer instead, to tie pagination to line heights and
 * the content width.
 */
#include "fake_text_measurer.h"

#include <pdf/engine/pagination.h>

#include <gtest/gtest.h>

namespace ivra::pdf {
namespace {

// A block of given height, gap and cut points, standing in for any laid-out block.
class FixedBlock final : public DocBlock {
public:
    // The gap goes to the base class, which holds it for all kinds of block; the rest is kept here
    // for layout() and keepWithNext().
    FixedBlock(double height, double gap, std::vector<double> cuts, bool keep)
        : DocBlock(gap)
        , m_height(height)
        , m_cuts(std::move(cuts))
        , m_keep(keep)
    {
    }
    bool keepWithNext() const override { return m_keep; }
    bool isArabic() const override { return false; }

protected:
    // Reports the given cuts and height whatever the measurer and width are, so no text metrics
    // enter the table of cases.
    double layout(const PdfTextMeasurer &, double) override
    {
        // Cuts are measured from the top of the block and are the places where a page may end
        // inside it.
        for (const double cut : m_cuts)
            addBreak(cut);
        return m_height;
    }
    // Empty because these tests look at positions and never draw.
    void paintLaidOut(QPainter &, QPointF, double) const override { }

private:
    double m_height;
    std::vector<double> m_cuts;
    bool m_keep;
};

// Field order matters, as the cases fill it by position: { 50, 14, {}, true } is a heading 50 high
// with a gap of 14, no cuts, kept with what follows.
struct Block {
    double height;
    double gap = 0;
    std::vector<double> cuts = {};
    bool keep = false;
};

// A placed block as block index, top, and the slice shown.
struct Placed {
    size_t block;
    double y;
    double from;
    double to;
    // Exact comparison of doubles works here because the cases use whole numbers, whose sums are
    // exact.
    friend bool operator==(const Placed &, const Placed &) = default;
    // Lets GoogleTest print a placement in words when a case fails.
    friend std::ostream &operator<<(std::ostream &os, const Placed &p)
    {
        return os << "{" << p.block << " at " << p.y << ": " << p.from << ".." << p.to << "}";
    }
};

std::vector<std::vector<Placed>> layOut(const std::vector<Block> &shapes)
{
    // Owns the blocks for the whole function. The placed blocks refer to them by pointer, so they
    // must live until the indices are worked out.
    DocBlocks blocks;
    for (const Block &shape : shapes)
        blocks.push_back(std::make_unique<FixedBlock>(shape.height, shape.gap, shape.cuts, shape.keep));
    std::vector<std::vector<Placed>> out;
    for (const PageBlocks &page : paginate(blocks, test::FakeTextMeasurer())) {
        std::vector<Placed> placed;
        for (const PlacedBlock &p : page) {
            // Finds the block by identity, not by its values, so equal blocks stay distinct and a
            // block continued on several pages has the same index on each.
            const auto index = size_t(std::find_if(blocks.begin(), blocks.end(), [&](const auto &b) {
                return b.get() == p.block;
            }) - blocks.begin());
            placed.push_back({ index, p.y, p.from, p.to });
        }
        out.push_back(placed);
    }
    return out;
}

// Stops short of the end: every(100, 3000) gives 100 to 2900, since the bottom of the block is no
// cut.
std::vector<double> every(double step, double below)
{
    std::vector<double> cuts;
    for (double at = step; at < below; at += step)
        cuts.push_back(at);
    return cuts;
}

TEST(Pagination, DealsBlocksOverPages)
{
    const struct {
        const char *name;
        std::vector<Block> blocks;
        // A page holds 1494: 700 + 94 + 700 just fits, and the last block's own gap does not
        // count. A heading asks for 50 + 14 + 140 = 204, so it moves on after 1291 (1495) but
        // stays after 1280 (1484). The 3000 block ends its first page at 1400, the last cut within
        // 1494, and its second at 2800. The remaining 200 and the gap of 30 put the next block at
        // 230.
        std::vector<std::vector<Placed>> pages;
    } cases[] = {
        { "no blocks: one empty page", {}, { {} } },
        { "heights and gaps summing to exactly a page stay together", { { 700, 94 }, { 700, 10 } },
            { { { 0, 0, 0, 700 }, { 1, 794, 0, 700 } } } },
        { "one more pixel moves the second block", { { 700, 95 }, { 700, 10 } },
            { { { 0, 0, 0, 700 } }, { { 1, 0, 0, 700 } } } },
        { "a heading reserves its gap and 140 of what follows", { { 1291, 0 }, { 50, 14, {}, true }, { 500, 22 } },
            { { { 0, 0, 0, 1291 } }, { { 1, 0, 0, 50 }, { 2, 64, 0, 500 } } } },
        { "a heading with room for its reservation stays, the card moves on",
            { { 1280, 0 }, { 50, 14, {}, true }, { 500, 22 } },
            { { { 0, 0, 0, 1280 }, { 1, 1280, 0, 50 } }, { { 2, 0, 0, 500 } } } },
        { "a short block after a heading is reserved as it is", { { 1320, 0 }, { 50, 14, {}, true }, { 100, 0 } },
            { { { 0, 0, 0, 1320 }, { 1, 1320, 0, 50 }, { 2, 1384, 0, 100 } } } },
        { "a heading as last block needs only itself", { { 1400, 0 }, { 50, 14, {}, true } },
            { { { 0, 0, 0, 1400 }, { 1, 1400, 0, 50 } } } },
        { "a tall block continues over pages, cut between lines",
            { { 100, 20 }, { 3000, 30, every(100, 3000) }, { 100, 0 } },
            { { { 0, 0, 0, 100 } }, { { 1, 0, 0, 1400 } }, { { 1, 0, 1400, 2800 } },
                { { 1, 0, 2800, 3000 }, { 2, 230, 0, 100 } } } },
        { "a line taller than a page is kept whole and clipped", { { 1800, 5, { 100, 1700 } }, { 10, 0 } },
            { { { 0, 0, 0, 100 } }, { { 0, 0, 100, 1700 } }, { { 0, 0, 1700, 1800 }, { 1, 105, 0, 10 } } } },
        { "a block with no cut stays on its page; the next starts a new one", { { 2000, 10 }, { 10, 0 } },
            { { { 0, 0, 0, 2000 } }, { { 1, 0, 0, 10 } } } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(layOut(c.blocks), c.pages) << c.name;
}

TEST(Pagination, MeasuresTextBlocksAtTheContentWidth)
{
    // 25 px text is 12.5 px a unit: 84 units a line at 1050, and 50 px a line at line height 2.
    DocBlocks blocks;
    const i18n::IvraTextStyle body { QFont(), 25, 2.0, Qt::black };
    // Forty full lines of 50 px make 2000 px, more than a page, so the paragraph has to be cut
    // between lines.
    blocks.push_back(std::make_unique<TextDoc>(QString(84 * 40, QLatin1Char('a')), body));
    blocks.push_back(std::make_unique<TextDoc>(QString(84, QLatin1Char('b')), body));
    const std::vector<PageBlocks> pages = paginate(blocks, test::FakeTextMeasurer());

    // 29 lines (1450) fill the first page; the other 11 and the next paragraph follow.
    ASSERT_EQ(pages.size(), 2u);
    // A thirtieth line would end at 1500, past the 1494 of a page.
    EXPECT_EQ(pages[0], (PageBlocks { { blocks[0].get(), 0, 0, 1450 } }));
    // The rest, 2000 - 1450 = 550, starts at the top, and the next paragraph follows after the
    // text block's default gap of 14.
    EXPECT_EQ(pages[1], (PageBlocks { { blocks[0].get(), 0, 1450, 2000 }, { blocks[1].get(), 550 + 14, 0, 50 } }));
}

} // namespace
} // namespace ivra::pdf
