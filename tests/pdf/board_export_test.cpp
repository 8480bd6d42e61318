/*
 * Checks where a board is cut into PDF pages and what the exported pages then show. The cut tests
 * call boardCuts directly with item rectangles and compare the boundaries exactly. The export
 * tests send a fake board through IvraPdf::shareBoard, render the written PDF back to images and
 * sample pixels. Because the fake reports the same boxes as items and as ink, a cut chosen from
 * the items can be seen in the paint.
 */
#include "export_fixture.h"

#include <pdf/api/ivra_pdf.h>
#include <pdf/engine/board_pages.h>

#include <QPainter>

#include <cmath>
#include <limits>

namespace ivra::pdf {
namespace {

using test::pdfPageImages;

// A board of coloured boxes: its items are the boxes, its ink fills them.
class FakeBoard final : public PdfBoard {
public:
    struct Box {
        QRectF rect;
        QColor color;
    };
    FakeBoard(double width, double height, QList<Box> boxes)
        : m_width(width)
        , m_height(height)
        , m_boxes(std::move(boxes))
    {
    }
    QList<QRectF> itemRects() const override
    {
        QList<QRectF> rects;
        for (const Box &box : m_boxes)
            rects << box.rect;
        return rects;
    }
    double contentHeight() const override { return m_height; }
    double boardWidth() const override { return m_width; }
    // Paints the whole board in board units, whatever page is being made; scaling it and keeping
    // to one page's band is up to the caller.
    void paintAllInk(QPainter &painter) const override
    {
        for (const Box &box : m_boxes)
            painter.fillRect(box.rect, box.color);
    }

private:
    double m_width;
    double m_height;
    QList<Box> m_boxes;
};

// An item by its vertical extent alone; its left edge and width are the same in all the cases.
QRectF band(double top, double bottom)
{
    return QRectF(10, top, 100, bottom - top);
}

TEST(BoardCuts, CutsBetweenItemsWhereALargeEnoughPartIsLeft)
{
    // At board width 1050 a page is 1494 high; at 525 it is 747.
    const struct {
        const char *name;
        double width;
        double height;
        QList<QRectF> items;
        // The page boundaries from 0 to the board's height, one more than there are pages; an
        // empty board still gives two, both 0.
        std::vector<double> cuts;
    } cases[] = {
        { "shorter than a page", 1050, 900, { band(0, 880) }, { 0, 900 } },
        { "nothing across the cut", 1050, 2000, { band(100, 1400), band(1500, 1900) }, { 0, 1494, 2000 } },
        { "an item across the cut moves it above the item", 1050, 2000, { band(1400, 1600) }, { 0, 1392, 2000 } },
        { "and again above an item the moved cut splits", 1050, 2000, { band(1400, 1600), band(1300, 1395) },
            { 0, 1292, 2000 } },
        { "an item touching the cut within a pixel is not split", 1050, 2000, { band(1493.5, 1600) },
            { 0, 1494, 2000 } },
        { "never less than 35 % of a page: the item is split", 1050, 2000, { band(500, 1600) }, { 0, 1494, 2000 } },
        { "a narrower board has taller pages", 525, 1600, { band(700, 800) }, { 0, 692, 1439, 1600 } },
        { "an empty board is one page", 1050, 0, {}, { 0, 0 } },
    };
    // A cut that runs through an item moves to 8 above its top: 1494 inside 1400 to 1600 becomes
    // 1392, and an item from 1300 to 1395 then moves it on to 1292. An item starting at 500 would
    // put it at 492, under 35 % of 1494 (522.9), so the cut stays. The next page is measured from
    // the moved cut: 692 + 747 = 1439.
    for (const auto &c : cases) {
        const Result<std::vector<double>> cuts = boardCuts(c.items, c.height, c.width);
        ASSERT_TRUE(cuts.ok()) << c.name;
        EXPECT_EQ(cuts.value(), c.cuts) << c.name;
    }
}

TEST(BoardCuts, RefusesABoardWithoutASize)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> sizes[]
        = { { 0, 100 }, { -5, 100 }, { nan, 100 }, { inf, 100 }, { 1050, nan }, { 1050, inf } };
    for (const auto &[width, height] : sizes) {
        // The height goes before the width here, the reverse of the pairs above.
        const Result<std::vector<double>> cuts = boardCuts({}, height, width);
        ASSERT_FALSE(cuts.ok()) << width << " x " << height;
        EXPECT_EQ(cuts.error().code, QStringLiteral("invalid-argument"));
    }
}

class BoardExportTest : public test::ExportFixture { };

TEST_F(BoardExportTest, PagesShowTheirBandOfTheBoardScaledToTheContentWidth)
{
    // Half the content width: everything doubles on the page; a page holds 747 board units.
    auto board = std::make_shared<FakeBoard>(525, 1000,
        QList<FakeBoard::Box> { { QRectF(0, 0, 525, 100), Qt::red }, { QRectF(100, 700, 50, 100), Qt::blue } });
    const QString path = saveAs(QStringLiteral("board.pdf"));
    ASSERT_TRUE(run(IvraPdf::shareBoard(nullptr, sharing(), board, QStringLiteral("Board"))).ok());

    const QList<QImage> pages = pdfPageImages(checkedPdf(path, 2));
    ASSERT_EQ(pages.size(), 2);
    // Page 1: the red band across the content, 200 px high from the content top (70, 80).
    EXPECT_EQ(pages[0].pixelColor(75, 85), QColor(Qt::red));
    // Just inside the band's far corner: the content ends at 70 + 1050 = 1120 across and the band
    // at 80 + 200 = 280 down. The next sample, at 285, is already below it.
    EXPECT_EQ(pages[0].pixelColor(1115, 275), QColor(Qt::red));
    EXPECT_EQ(pages[0].pixelColor(600, 285), QColor(Qt::white));
    // The blue box straddled 747, so page 1 ends 8 above it (1384 px down) and page 2 starts there.
    EXPECT_EQ(pages[0].pixelColor(275, 80 + 1420), QColor(Qt::white));
    // Page 2 starts at board unit 692 and the box at 700, so its top lies 8 units, or 16 px, below
    // the content top. The sample is 4 px into the box, and the next one falls in the gap above
    // it.
    EXPECT_EQ(pages[1].pixelColor(275, 80 + 16 + 4), QColor(Qt::blue));
    EXPECT_EQ(pages[1].pixelColor(275, 80 + 4), QColor(Qt::white));
}

TEST_F(BoardExportTest, ABoardWithoutWidthFailsWithoutAsking)
{
    auto board = std::make_shared<FakeBoard>(0, 1000, QList<FakeBoard::Box> {});
    EXPECT_FALSE(run(IvraPdf::shareBoard(nullptr, sharing(), board, QStringLiteral("Board"))).ok());
    // The size is refused before the user is asked where to save.
    EXPECT_TRUE(m_media->fakeFilePicker().saveRequests().empty());
}

} // namespace
} // namespace ivra::pdf
