/*
 * Checks how a picked picture is prepared: scaled down to a maximum width, re-encoded as JPEG at a
 * given quality, or passed through unchanged. The helpers build encoded pictures in memory and
 * read back the format and size of the result, so the tests judge the bytes and not just the file
 * name.
 */
#include <media/image_scaling.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace ivra::media {
namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Half transparent on purpose: JPEG has no alpha channel, so the conversion has to cope with
    // one in its input.
    image.fill(QColor(200, 30, 30, 128));
    return image;
}

// The smallest GIF: one white pixel.
QByteArray tinyGif()
{
    return QByteArray::fromHex(
        "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
}

QByteArray formatOf(const QByteArray &bytes)
{
    // QBuffer takes a non-const pointer, but the buffer is opened for reading alone, so the
    // caller's bytes are not changed.
    QBuffer buffer(const_cast<QByteArray *>(&bytes));
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).format();
}

QSize sizeOf(const QByteArray &bytes)
{
    return QImage::fromData(bytes).size();
}

TEST(ImageScalingTest, ScalesDownToTheMaximumWidthAndReencodesAsJpeg)
{
    struct Case {
        const char *label;
        ImagePickOptions options;
        QSize expectedSize;
    };
    // The height follows the width: 800x600 limited to 640 gives 600 * 640 / 800 = 480. A maximum
    // above the width does not enlarge the picture, yet it is still turned into a JPEG.
    const Case cases[] = {
        { "wider than the maximum", { .maxWidth = 640, .imageQuality = 85 }, QSize(640, 480) },
        { "narrower than the maximum", { .maxWidth = 1600 }, QSize(800, 600) },
        { "quality alone", { .imageQuality = 50 }, QSize(800, 600) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const PickedFile out = prepareImage({ QStringLiteral("scan.final.PNG"), QStringLiteral("/tmp/scan.final.PNG"),
                                                encoded(photo(800, 600), "PNG") },
            c.options);
        EXPECT_EQ(formatOf(out.bytes), "jpeg");
        EXPECT_EQ(sizeOf(out.bytes), c.expectedSize);
        // Just the last suffix is replaced, so "scan.final" survives, while the path goes on
        // naming the original file.
        EXPECT_EQ(out.name, QStringLiteral("scan.final.jpg"));
        EXPECT_EQ(out.path, QStringLiteral("/tmp/scan.final.PNG"));
    }
}

TEST(ImageScalingTest, LowerQualityGivesFewerBytes)
{
    // A busy pattern is needed because a flat picture compresses to nearly the same size at either
    // quality.
    QImage noisy(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
    const PickedFile source { QStringLiteral("a.png"), {}, encoded(noisy, "PNG") };
    const qsizetype high = prepareImage(source, { .imageQuality = 95 }).bytes.size();
    const qsizetype low = prepareImage(source, { .imageQuality = 10 }).bytes.size();
    EXPECT_LT(low, high / 2);
}

TEST(ImageScalingTest, LeavesFilesItShouldNotTouchAsTheyAre)
{
    struct Case {
        const char *label;
        PickedFile file;
        ImagePickOptions options;
    };
    // Three reasons to pass a file through: nothing was asked for, the format is GIF (one frame is
    // enough, even with a quality set), or the bytes cannot be decoded. The last is not reported
    // as a failure.
    const Case cases[] = {
        { "no options", { QStringLiteral("IMG_1.png"), {}, encoded(photo(300, 200), "PNG") }, {} },
        { "an animation", { QStringLiteral("fun.gif"), {}, tinyGif() }, { .imageQuality = 50 } },
        { "not an image", { QStringLiteral("broken.heic"), {}, QByteArray("not a picture") }, { .maxWidth = 100 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const PickedFile out = prepareImage(c.file, c.options);
        EXPECT_EQ(out.bytes, c.file.bytes);
        EXPECT_EQ(out.name, c.file.name);
    }
}

} // namespace
} // namespace ivra::media
