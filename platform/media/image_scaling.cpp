#include "image_scaling.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace ivra::media {

namespace {

constexpr int kFullQuality = 100;

QString withJpegExtension(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? name.left(dot) : name) + QStringLiteral(".jpg");
}

} // namespace

PickedFile prepareImage(PickedFile file, const ImagePickOptions &options)
{
    if (!options.maxWidth && !options.imageQuality)
        return file;
    QBuffer source(&file.bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    if (reader.format() == "gif")
        return file;
    // Photos from phones carry their orientation in EXIF; the re-encoded file must not lose it.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return file;
    if (options.maxWidth && *options.maxWidth > 0 && image.width() > *options.maxWidth)
        image = image.scaledToWidth(*options.maxWidth, Qt::SmoothTransformation);
    // JPEG has no alpha: transparent parts turn white, as a photo viewer would show them.
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
        painter.end();
        image = opaque;
    }
    QByteArray encoded;
    QBuffer target(&encoded);
    target.open(QIODevice::WriteOnly);
    const int quality = std::clamp(options.imageQuality.value_or(kFullQuality), 0, 100);
    if (!image.save(&target, "JPEG", quality))
        return file;
    return PickedFile { withJpegExtension(file.name), file.path, encoded };
}

} // namespace ivra::media
