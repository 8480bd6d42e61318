#include "fake_text_measurer.h"

#include <pdf/engine/page_frame.h>
#include <pdf/page_renderer.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ivra::pdf {
namespace {

// The columns of row y that hold pure black, as runs [first, last].
std::vector<std::pair<int, int>> blackRuns(const QImage &image, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != qRgb(0, 0, 0))
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

TEST(PageFrame, CentresLogoNameAndPageNumberAsOneGroup)
{
    const test::FakeTextMeasurer measurer;
    const Result<QImage> logo = pdfLogo();
    ASSERT_TRUE(logo.ok());
    QImage page(1190, 1684, QImage::Format_RGB32);
    page.fill(Qt::red);
    {
        QPainter painter(&page);
        paintFrame(painter, *logo, 12, 12, measurer);
    }
    EXPECT_EQ(measurer.texts(), (QStringList { QStringLiteral("IvraAI"), QStringLiteral("12 / 12") }));

    // 22 px text is 11 px a unit: the name 66 wide, the number 77; with the logo (34), its gap
    // (10) and the dot's gaps (2 × 11) the group is 209 wide, so it starts at 490.5.
    EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(blackRuns(page, 1644), (std::vector<std::pair<int, int>> { { 535, 600 }, { 623, 699 } }));
    EXPECT_NE(page.pixelColor(492, 1644), QColor(Qt::white)); // the logo's ground
    EXPECT_EQ(page.pixelColor(488, 1644), QColor(Qt::white));
    EXPECT_NE(page.pixelColor(611, 1644), QColor(Qt::white)); // the dot
    EXPECT_NE(page.pixelColor(600, 1598), QColor(Qt::white)); // the footer rule
}

TEST(PageFrame, PageContentIsClippedToTheContentArea)
{
    const test::FakeTextMeasurer measurer;
    const PagePainter flood
        = [](QPainter &painter, int) { painter.fillRect(QRectF(-500, -500, 3000, 3000), Qt::blue); };
    const QImage page = renderPage(flood, 0, 1, *pdfLogo(), measurer);
    // Content origin (70, 80); the clip reaches 35 left, 10 up, 35 right and 10 below 1494.
    EXPECT_EQ(page.pixelColor(35, 70), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(34, 70), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(35, 69), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(1154, 1583), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(1155, 1583), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(1154, 1584), QColor(Qt::white));
}

} // namespace
} // namespace ivra::pdf
