#include "fake_text_measurer.h"

#include <pdf/api/ivra_pdf.h>
#include <pdf/engine/api/doc_blocks.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ivra::pdf {
namespace {

constexpr double kWidth = 1050;

// The block painted with the fake measurer's black boxes on white.
QImage painted(DocBlock &block)
{
    const test::FakeTextMeasurer measurer;
    const double height = block.measure(measurer, kWidth);
    QImage image(int(kWidth), int(height) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    block.paint(painter, QPointF(0, 0), kWidth);
    return image;
}

// The leftmost and rightmost columns of row y holding pure black.
std::pair<int, int> blackSpan(const QImage &image, int y)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == qRgb(0, 0, 0)) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return { first, last };
}

TEST(DocBlocks, CardHeightsFollowTheirParts)
{
    // With the bundled fonts: one short line each, so the least heights apply.
    const PdfTextMeasurer &fonts = PdfTextMeasurer::standard();
    CardDoc bare(QStringLiteral("1"), QStringLiteral("What is a cell?"));
    EXPECT_DOUBLE_EQ(bare.measure(fonts, kWidth), 110);
    CardDoc oneRow(QStringLiteral("1"), QStringLiteral("What is a cell?"),
        { .rows = { { QStringLiteral("A"), QStringLiteral("A unit of life"), true } } });
    EXPECT_DOUBLE_EQ(oneRow.measure(fonts, kWidth), 168);

    // 26 px answer lines are 37.7 high, 23 px note lines 33.35 (line height 1.45).
    const test::FakeTextMeasurer fake;
    CardDoc full(QStringLiteral("2"), QStringLiteral("Q"),
        { .rows = { { QStringLiteral("A"), QStringLiteral("x"), false },
              { QStringLiteral("B"), QStringLiteral("y"), true } },
            .note = QStringLiteral("because"),
            .answer = QStringLiteral("y") });
    EXPECT_DOUBLE_EQ(full.measure(fake, kWidth), 90 + 2 * (46 + 12) + 26 * 1.45 + 10 + 23 * 1.45 + 20 + 20);
}

TEST(DocBlocks, HeightsOfTheOtherKinds)
{
    const test::FakeTextMeasurer fake;
    const i18n::IvraTextStyle body = IvraPdf::font(25, Qt::black, { .height = 2 });
    TextDoc text(QString(100, QLatin1Char('a')), body); // 84 units a line: two lines
    EXPECT_DOUBLE_EQ(text.measure(fake, kWidth), 100);
    HeadingDoc heading(QStringLiteral("Cells"), { .top = 18 });
    EXPECT_DOUBLE_EQ(heading.measure(fake, kWidth), 18 + 31 * 1.35);
    BulletDoc bullet(QStringLiteral("•"), QString(83, QLatin1Char('a')), body); // 1004 / 12.5: 80 a line
    EXPECT_DOUBLE_EQ(bullet.measure(fake, kWidth), 100);
    ChipDoc chip(QStringLiteral("LECTURE SUMMARY"));
    EXPECT_DOUBLE_EQ(chip.measure(fake, kWidth), 21 * 1.45 + 18);
    RuleDoc rule;
    EXPECT_DOUBLE_EQ(rule.measure(fake, kWidth), 6);
}

TEST(DocBlocks, ArabicBlocksMirror)
{
    const i18n::IvraTextStyle body = IvraPdf::font(20, Qt::black);
    // Ten units of 10 px: 100 px of text.
    TextDoc latin(QStringLiteral("abcdefghij"), body);
    EXPECT_EQ(blackSpan(painted(latin), 5), std::make_pair(0, 99));
    TextDoc arabic(QStringLiteral("مرحبابكمجم"), body);
    EXPECT_EQ(blackSpan(painted(arabic), 5), std::make_pair(950, 1049));
    TextDoc centred(QStringLiteral("مرحبابكمجم"), body, { .center = true });
    EXPECT_EQ(blackSpan(painted(centred), 5), std::make_pair(475, 574));

    // Headings: the bar at the start side, the text 25 px in from it.
    HeadingDoc heading(QStringLiteral("مقدمة"));
    const QImage headingImage = painted(heading);
    EXPECT_EQ(headingImage.pixelColor(1046, 20).rgb(), QColor(0x39, 0x49, 0xAB).rgb());
    EXPECT_EQ(blackSpan(headingImage, 20).second, 1050 - 25 - 1);
}

TEST(DocBlocks, ChipIsCentredWhateverTheDirection)
{
    ChipDoc latin(QStringLiteral("ABCD"));
    ChipDoc arabic(QStringLiteral("ملخص"));
    // Four units of 10.5 px (the fake ignores spacing): 42 px of text, centred.
    EXPECT_EQ(blackSpan(painted(latin), 15), std::make_pair(504, 545));
    EXPECT_EQ(blackSpan(painted(arabic), 15), std::make_pair(504, 545));
}

TEST(DocBlocks, IsArabicLooksForTheArabicBlock)
{
    EXPECT_TRUE(IvraPdf::isArabic(QStringLiteral("abc \u0600")));
    EXPECT_TRUE(IvraPdf::isArabic(QStringLiteral("x ۿ")));
    EXPECT_FALSE(IvraPdf::isArabic(QStringLiteral("abc \u0700 \uFB50")));
    RuleDoc rule;
    EXPECT_FALSE(rule.isArabic());
    CardDoc card(QStringLiteral("1"), QStringLiteral("Which?"), { .note = QStringLiteral("لأن") });
    EXPECT_FALSE(card.isArabic());
}

} // namespace
} // namespace ivra::pdf
