/*
 * Checks how text styles take their font from the current locale: Tajawal for Arabic, Outfit
 * otherwise. Each test makes a locale current before it asks for a style, because the family and
 * letter spacing depend on the locale at that call. The fixture puts English back afterwards,
 * which keeps one test's locale from reaching the next.
 */
#include "use_locale.h"

#include <i18n/text_pick.h>

using namespace ivra::i18n;

namespace {

class TypefaceTest : public LocaleTest { };

TEST_F(TypefaceTest, AppFontIsTajawalInArabicAndDropsLetterSpacingThere)
{
    struct Case {
        const char *locale;
        const char *family;
        double spacing;
    };
    // Only the bare code counts as Arabic: ar_SA still expects Outfit and keeps its 0.5 spacing.
    const Case cases[]
        = { { "en", "Outfit", 0.5 }, { "fr", "Outfit", 0.5 }, { "ar", "Tajawal", 0 }, { "ar_SA", "Outfit", 0.5 } };
    for (const Case &c : cases) {
        useLocale(QString::fromLatin1(c.locale));
        const IvraTextStyle style = ivraFont(16.5, 800, { .height = 1.2, .spacing = 0.5 });
        EXPECT_EQ(style.font.family(), c.family) << c.locale;
        EXPECT_EQ(style.font.letterSpacing(), c.spacing) << c.locale;
        EXPECT_EQ(style.font.weight(), QFont::ExtraBold);
        EXPECT_EQ(style.fontSize, 16.5);
        // QFont holds pixel sizes as whole numbers, so 16.5 becomes 17 here while fontSize keeps
        // the fraction.
        EXPECT_EQ(style.font.pixelSize(), 17);
        EXPECT_EQ(style.height, 1.2);
        EXPECT_EQ(style.color, QColor(Qt::white)) << "white unless given";
    }
    EXPECT_EQ(ivraFont(14, 500, { .color = QColor(0x1A, 0x23, 0x7E) }).color, QColor(0x1A, 0x23, 0x7E));
    EXPECT_FALSE(ivraFont(14, 500).height);
}

TEST_F(TypefaceTest, SwapTurnsOnlyReadexProIntoTheAppFont)
{
    IvraTextStyle readex;
    readex.font.setFamily("Readex Pro");
    readex.font.setPixelSize(18);
    readex.font.setWeight(QFont::Medium);
    readex.font.setItalic(true);
    readex.font.setUnderline(true);
    readex.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.25);
    readex.fontSize = 18;
    readex.height = 1.4;
    readex.color = QColor(224, 224, 224);

    for (const char *locale : { "en", "ar" }) {
        useLocale(locale);
        const bool arabic = QLatin1String(locale) == QLatin1String("ar");
        const IvraTextStyle swapped = IvraType::swap(readex);
        EXPECT_EQ(swapped.font.family(), arabic ? "Tajawal" : "Outfit");
        EXPECT_EQ(swapped.font.weight(), QFont::Medium);
        EXPECT_TRUE(swapped.font.italic());
        EXPECT_TRUE(swapped.font.underline());
        EXPECT_EQ(swapped.fontSize, 18);
        EXPECT_EQ(swapped.height, 1.4);
        EXPECT_EQ(swapped.color, readex.color);
        EXPECT_EQ(swapped.font.letterSpacing(), arabic ? 0 : 0.25);
    }

    useLocale("ar");
    IvraTextStyle outfit = readex;
    outfit.font.setFamily("Outfit");
    // Arabic is current, yet a style in another family comes back with its font unchanged, the
    // 0.25 letter spacing included.
    const IvraTextStyle untouched = IvraType::swap(outfit);
    EXPECT_EQ(untouched.font, outfit.font);
    // The spelling without a space and with a weight suffix is matched too.
    readex.font.setFamily("ReadexPro-Medium");
    EXPECT_EQ(IvraType::swap(readex).font.family(), "Tajawal");
}

TEST_F(TypefaceTest, ThemeFontFollowsTheArabicFlag)
{
    useLocale("ar");
    const IvraTextStyle arabic = IvraType::font(400, { .color = Qt::black, .fontSize = 12 });
    EXPECT_EQ(arabic.font.family(), "Tajawal");
    EXPECT_EQ(arabic.fontSize, 12);
    EXPECT_EQ(arabic.color, QColor(Qt::black));
    useLocale("de");
    const IvraTextStyle other = IvraType::font(600);
    EXPECT_EQ(other.font.family(), "Outfit");
    EXPECT_EQ(other.fontSize, 14);
    // Without a colour this call leaves it invalid, where ivraFont falls back to white.
    EXPECT_FALSE(other.color.isValid());
}

} // namespace
