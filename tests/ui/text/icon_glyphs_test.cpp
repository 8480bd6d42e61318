/*
 * Checks the icon table, the fonts behind it and the drawing of icons. The committed table is
 * parsed here separately and compared with what the library's lookups return, first without fonts
 * and then against the glyphs of the registered ones. Drawing is judged on small transparent
 * images, by where the opaque pixels lie and how many differ.
 */
#include <ui/text/app_fonts.h>
#include <ui/text/icon_glyphs.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::ui;

namespace {

struct Row {
    uint codePoint = 0;
    QString fontFile;
    char32_t glyph = 0;
    QString name;
};

// The icon table as committed, read independently of the copy compiled into the library.
std::vector<Row> committedRows()
{
    QFile file(qEnvironmentVariable("IVRA_ASSET_DIR") + QStringLiteral("/icons.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<Row> rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Starts at 1 because the first line holds the column headings.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        // value() yields an empty string for a missing cell, so a short line gives zeros and empty
        // names instead of failing. The code point is plain hexadecimal; the glyph has a
        // two-character prefix that mid(2) drops.
        rows.push_back({ cells.value(0).toUInt(nullptr, 16), cells.value(5),
            char32_t(cells.value(8).mid(2).toUInt(nullptr, 16)), cells.value(7) });
    }
    return rows;
}

QImage render(uint codePoint, bool rtl, int size = 48)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawIcon(painter, QRectF(0, 0, size, size), codePoint, Qt::black, rtl);
    painter.end();
    return image;
}

// Smallest rectangle around the pixels that are more than half opaque, which leaves out faint
// smoothed edges. An image without such pixels gives an empty rectangle.
QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Pixels whose coverage differs clearly; a mirrored glyph is rasterised on its own, so edges may
// differ slightly from a mirrored picture.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Only alpha is compared. A change from 0 to 90 is passed over as an edge difference, one
        // from 0 to 100 counts.
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 96 ? 1 : 0;
    }
    return count;
}

class IconFontsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (fontDirectory().isEmpty())
            GTEST_SKIP() << "Fonts folder missing (IVRA_FONT_DIR=" << qPrintable(qEnvironmentVariable("IVRA_FONT_DIR"))
                         << "); scripts/setup.sh installs it";
        registerAppFonts();
    }
};

TEST(IconGlyphsTest, TableMapsEachRowToItsFontAndGlyph)
{
    const std::vector<Row> rows = committedRows();
    // A file that cannot be read gives no rows, and the loop below would then pass without
    // checking anything.
    ASSERT_GT(rows.size(), 80u) << "icons.tsv not readable from IVRA_ASSET_DIR";
    for (const Row &row : rows) {
        const auto icon = iconFor(row.codePoint);
        ASSERT_TRUE(icon) << std::hex << row.codePoint;
        const auto &fonts = iconFonts();
        // The table names a font by its file and the library by family, weight and style, so the
        // file is the link between the two.
        const auto font
            = std::find_if(fonts.begin(), fonts.end(), [&](const IconFont &f) { return f.file == row.fontFile; });
        ASSERT_NE(font, fonts.end()) << qPrintable(row.fontFile);
        EXPECT_EQ(icon->fontFamily, font->family);
        EXPECT_EQ(icon->weight, font->weight);
        EXPECT_EQ(icon->styleName.value_or(QString()), font->styleName);
        EXPECT_EQ(icon->glyph, row.glyph) << std::hex << row.codePoint;
        EXPECT_EQ(icon->name, row.name) << std::hex << row.codePoint;
    }
    // 0x41 is the letter A, which has no icon and must give no result.
    EXPECT_FALSE(iconFor(0x41));
}

TEST(IconGlyphsTest, OnlyDirectionalIconsMirror)
{
    for (uint cp : { icons::round::kArrowBack, icons::round::kArrowForward, icons::round::kChevronLeft,
             icons::round::kChevronRight, icons::round::kSend, icons::round::kHelpOutline })
        EXPECT_TRUE(mirrorsInRtl(cp)) << std::hex << cp;
    for (uint cp : { icons::filled::kClose, 0xF0146u, icons::regular::kClock, 0u })
        EXPECT_FALSE(mirrorsInRtl(cp)) << std::hex << cp;
}

TEST_F(IconFontsTest, EveryIconHasItsGlyphInTheRegisteredFont)
{
    for (const Row &row : committedRows()) {
        const auto icon = iconFor(row.codePoint);
        ASSERT_TRUE(icon);
        const QRawFont raw = iconRawFont(row.codePoint, 24);
        ASSERT_TRUE(raw.isValid()) << std::hex << row.codePoint;
        EXPECT_EQ(raw.familyName(), icon->fontFamily);
        // An icon without a style name of its own must resolve to the font's Regular style.
        EXPECT_EQ(raw.styleName(), icon->styleName.value_or(QStringLiteral("Regular"))) << std::hex << row.codePoint;
        EXPECT_TRUE(raw.supportsCharacter(uint(icon->glyph))) << std::hex << row.codePoint;
    }
}

TEST_F(IconFontsTest, IconsAreCentredAndMirrorOnlyWhenDirectional)
{
    const QImage close = render(icons::filled::kClose, false);
    const QRect ink = inkBounds(close);
    ASSERT_FALSE(ink.isEmpty());
    // The image is 48 pixels wide and high, so its middle is at 24; two pixels are allowed for
    // rounding and uneven shapes.
    EXPECT_NEAR(ink.center().x(), 24, 2);
    EXPECT_NEAR(ink.center().y(), 24, 2);
    // An icon without direction must come out the same pixel for pixel in right-to-left layout.
    EXPECT_EQ(render(icons::filled::kClose, true), close);

    const QImage arrow = render(icons::round::kArrowBack, false);
    ASSERT_FALSE(inkBounds(arrow).isEmpty());
    const QImage mirrored = render(icons::round::kArrowBack, true);
    // The first check shows that the arrow really changed, the second that the change is a
    // left-to-right flip and not some other drawing.
    EXPECT_GT(differingPixels(mirrored, arrow), 100);
    EXPECT_LT(differingPixels(mirrored, arrow.mirrored(true, false)), 10);

    EXPECT_TRUE(inkBounds(render(0x41, false)).isEmpty());
}

TEST_F(IconFontsTest, PixmapHasTheRequestedSizeAtEachDensity)
{
    const QPixmap one = iconPixmap(icons::filled::kClose, 24, Qt::red, false, 1.0);
    const QPixmap two = iconPixmap(icons::filled::kClose, 24, Qt::red, false, 2.0);
    EXPECT_EQ(one.size(), QSize(24, 24));
    // At density 2 a 24 pixel icon needs 24 × 2 = 48 real pixels, yet must still lay out as 24.
    EXPECT_EQ(two.size(), QSize(48, 48));
    EXPECT_EQ(two.deviceIndependentSize(), QSizeF(24, 24));
    EXPECT_FALSE(inkBounds(two.toImage()).isEmpty());
}

} // namespace
