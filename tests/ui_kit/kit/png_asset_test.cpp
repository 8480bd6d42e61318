/*
 * Checks that a PNG asset reads to the same image Qt loads from its path, with or without a read
 * begun earlier, and that a JPEG, a missing file or a path climbing out of the assets gives a null
 * image.
 */
#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/emblem.h>
#include <ui_kit/kit/png_asset.h>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

TEST(PngAssetTest, DecodesThePngAsAnyReaderWould)
{
    const QImage read = readPngAsset(kIvraLogoAsset);
    // Two null QImages compare equal, so without this the comparison below could pass on a failed
    // read.
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read, QImage(ivraAssetPath(kIvraLogoAsset)));
}

TEST(PngAssetTest, ABegunReadIsTakenOnceThenTheAssetIsReadAgain)
{
    const QImage expected(ivraAssetPath(kIvraLogoAsset));
    beginReadingPngAsset(kIvraLogoAsset);
    // The second begin for the same name must not disturb either of the reads that follow.
    beginReadingPngAsset(kIvraLogoAsset);
    EXPECT_EQ(readPngAsset(kIvraLogoAsset), expected);
    EXPECT_EQ(readPngAsset(kIvraLogoAsset), expected);

    beginReadingPngAsset(QStringLiteral("assets/images/no_such_logo.png"));
    EXPECT_TRUE(readPngAsset(QStringLiteral("assets/images/no_such_logo.png")).isNull());
}

TEST(PngAssetTest, NullForWhatIsNoPngAsset)
{
    struct Case {
        const char *name;
        QString asset;
    };
    const Case cases[] = {
        { "a JPEG, which only a plugin reads",
            QStringLiteral("assets/images/28D48B39-A8A0-4B45-97E1-5E49EDF10E43.jpg") },
        { "a missing asset", QStringLiteral("assets/images/no_such_logo.png") },
        { "a name outside the assets", QStringLiteral("assets/../CMakeLists.txt") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(readPngAsset(c.asset).isNull());
    }
}

} // namespace
} // namespace ivra::kit
