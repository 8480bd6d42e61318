/*
 * Checks how board text and colour are chosen: the direction of a string, where its Arabic runs
 * lie, the colours a brand yields, and the face, size, weight and line height of each font role.
 * The script and font tests walk tables and print the case's text or name on failure. Expected
 * values are written out as literals, so a changed constant has to be changed here too.
 */
#include <whiteboard/engine/render/wb_fonts.h>
#include <whiteboard/engine/render/wb_palette.h>
#include <whiteboard/engine/render/wb_script.h>

#include <gtest/gtest.h>

namespace ivra::whiteboard {
namespace {

// Digits, spaces and signs are passed over until a letter that counts decides; with none the
// answer is left to right.
TEST(WbScriptTest, DirectionFollowsTheFirstStrongLetter)
{
    struct Case {
        const char16_t *text;
        Qt::LayoutDirection expected;
    };
    // U+1F600 takes two UTF-16 units, and neither may settle the direction before U+FB51, an
    // Arabic presentation form, does.
    const Case cases[] = {
        { u"12 = \u0633", Qt::RightToLeft },
        { u"x \u0661\u0662", Qt::LeftToRight },
        { u"\u0660\u0661\u0669", Qt::RightToLeft }, // Arabic-Indic digits lie in the first block
        { u"", Qt::LeftToRight },
        { u"3 + 4 = 7 !", Qt::LeftToRight },
        { u"\u00e9\u03b1 \u0645\u0631\u062d\u0628\u0627", Qt::RightToLeft }, // only ASCII letters count as Latin
        { u"\U0001F600 \uFB51", Qt::RightToLeft },
        { u"The word \u0645\u0627\u0621 means water", Qt::LeftToRight },
    };
    for (const Case &c : cases)
        EXPECT_EQ(directionOf(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(WbScriptTest, ArabicAnywhere)
{
    // Position does not matter here: directionOf() calls this same sentence left to right.
    EXPECT_TRUE(hasArabic(u"The word \u0645\u0627\u0621 means water"));
    EXPECT_TRUE(hasArabic(u"\u08A0"));
    // U+FEFF is counted by its block, as the last code point of Arabic Presentation Forms-B,
    // though it is no letter.
    EXPECT_TRUE(hasArabic(u"\uFEFF"));
    // Neighbours of the Arabic blocks: U+FB4F, for one, comes right before U+FB50, where
    // Presentation Forms-A begins.
    EXPECT_FALSE(hasArabic(u"\u0590 \u0800 \uFB4F"));
    EXPECT_FALSE(hasArabic(u""));
}

// Words of one run keep the spaces between them; anything else, or the end, closes the run.
TEST(WbScriptTest, ArabicRunsSpanWholeWords)
{
    struct Case {
        const char16_t *text;
        std::vector<std::pair<qsizetype, qsizetype>> runs; // start, length
    };
    // In the second row the run starts at index 2 and takes two letters, a space, a tab and one
    // letter, so 5; the two spaces before "done" are left out.
    const Case cases[] = {
        { u"x = 1  # \u0628\u0628", { { 9, 2 } } },
        { u"# \u0628\u0628 \t\u0628  done", { { 2, 5 } } },
        { u"\u0628 1 \uFEFB", { { 0, 1 }, { 4, 1 } } },
        { u"print(x)  ", {} },
    };
    for (const Case &c : cases) {
        std::vector<std::pair<qsizetype, qsizetype>> runs;
        for (const TextRun &run : arabicRuns(c.text))
            runs.emplace_back(run.start, run.length);
        EXPECT_EQ(runs, c.runs) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(WbPaletteTest, RolesAndTints)
{
    const QColor brand(0x12, 0x34, 0x56);
    const WbPalette palette = WbPalette::fromBrand(brand);
    EXPECT_EQ(palette.of(InkColor::brand), brand);
    EXPECT_EQ(palette.of(InkColor::ink), QColor(0x2B, 0x2D, 0x33));
    EXPECT_EQ(palette.of(InkColor::red), QColor(0xE5, 0x48, 0x4D));
    EXPECT_EQ(palette.of(InkColor::green), QColor(0x2F, 0x9E, 0x62));
    EXPECT_EQ(palette.of(InkColor::blue), QColor(0x3B, 0x7D, 0xDD));
    EXPECT_EQ(palette.of(InkColor::orange), QColor(0xE8, 0x89, 0x0C));
    // Another brand must leave the fixed roles alone, shown here with green.
    EXPECT_EQ(WbPalette::fromBrand(Qt::red).of(InkColor::green), palette.of(InkColor::green));
    // rgb() leaves alpha out, so colour and opacity are checked apart.
    EXPECT_EQ(palette.brandSoft.rgb(), brand.rgb());
    // The tolerance allows for alpha kept in eight bits: 0.1 of 255 rounds to 26, which reads back
    // as about 0.102.
    EXPECT_NEAR(palette.brandSoft.alphaF(), 0.1, 0.003);

    // The first stop is a mix: red 18 moves 45 % of the way to 11, which is 14.85 and rounds to
    // 15.
    const QLinearGradient ltr = palette.noticeGradient(QRectF(0, 0, 100, 50), Qt::LeftToRight);
    EXPECT_EQ(ltr.start(), QPointF(0, 0));
    EXPECT_EQ(ltr.finalStop(), QPointF(100, 50));
    // 45 % of the way from the brand towards #0B1247.
    EXPECT_EQ(ltr.stops().at(0).second,
        QColor(qRound(0x12 + (0x0B - 0x12) * 0.45), qRound(0x34 + (0x12 - 0x34) * 0.45),
            qRound(0x56 + (0x47 - 0x56) * 0.45)));
    EXPECT_EQ(ltr.stops().at(1).second, brand);
    const QLinearGradient rtl = palette.noticeGradient(QRectF(0, 0, 100, 50), Qt::RightToLeft);
    // Right to left mirrors the diagonal, from the top right corner to the bottom left.
    EXPECT_EQ(rtl.start(), QPointF(100, 0));
    EXPECT_EQ(rtl.finalStop(), QPointF(0, 50));
}

TEST(WbFontsTest, RolesPickTheirFaceByScript)
{
    const QString arabic = QStringLiteral(u"\u0645\u0627\u0621");
    struct Case {
        const char *name;
        WbTextStyle style;
        QStringList families;
        double size;
        int weight;
        double height;
    };
    const QColor red = Qt::red;
    // Each list puts the face for the text's script first and one for the other script second, so
    // mixed text has a fallback. At a requested 30 the Arabic hand comes out at 31.5 (1.05 times)
    // and the Latin one at 32.4 (1.08 times).
    const Case cases[] = {
        { "hand ar", WbFonts::hand(arabic, 30, red), { "Aref Ruqaa", "Kalam" }, 31.5, 400, 1.6 },
        { "hand en", WbFonts::hand("water", 30, red), { "Kalam", "Aref Ruqaa" }, 32.4, 400, 1.35 },
        { "body ar", WbFonts::body(arabic, 30, red), { "Tajawal", "Kalam" }, 30, 500, 1.35 },
        { "body ar bold", WbFonts::body(arabic, 30, red, true), { "Tajawal", "Kalam" }, 30, 700, 1.35 },
        { "body en", WbFonts::body("water", 30, red), { "Kalam", "Tajawal" }, 31.5, 400, 1.35 },
        { "title ar", WbFonts::title(arabic), { "Tajawal", "Kalam" }, 54, 800, 1.25 },
        { "title en", WbFonts::title("Cells"), { "Kalam", "Tajawal" }, 54, 700, 1.2 },
        { "code", WbFonts::code(20, red, true), { "JetBrains Mono", "Tajawal" }, 20, 700, 1.45 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.style.font.families(), c.families) << c.name;
        EXPECT_DOUBLE_EQ(c.style.fontSize, c.size) << c.name;
        EXPECT_EQ(c.style.font.weight(), QFont::Weight(c.weight)) << c.name;
        // No row expects 0, so a style without a height fails here.
        EXPECT_DOUBLE_EQ(c.style.height.value_or(0), c.height) << c.name;
    }
    EXPECT_EQ(WbFonts::title("Cells").color, QColor(0x2B, 0x2D, 0x33)); // titles are always ink
    EXPECT_EQ(WbFonts::hand("water", 30, red).color, red);
    const WbTextStyle ui = WbFonts::ui(14, red);
    EXPECT_EQ(ui.font.families(), QStringList { "Tajawal" });
    EXPECT_EQ(ui.font.weight(), QFont::Medium);
    EXPECT_FALSE(ui.height.has_value());
}

} // namespace
} // namespace ivra::whiteboard
