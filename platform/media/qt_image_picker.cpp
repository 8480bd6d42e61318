/*
 * Gets a photo or video either from disk through the open dialog or, for photos, from the camera.
 * Both photo routes end in prepareImage with the caller's options, whereas a video is returned as
 * read. Cancelling gives a success with an empty optional, and failures travel on as errors.
 */
#include "qt_image_picker.h"

#include "camera_capture.h"
#include "image_scaling.h"
#include "open_file.h"

#include <core/clock.h>

namespace ivra::media {

namespace {

// Lower case is enough here, since nameFilter adds the other letter case.
const QStringList kImageExtensions { QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
    QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp"), QStringLiteral("heic") };
const QStringList kVideoExtensions { QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
    QStringLiteral("webm"), QStringLiteral("mkv"), QStringLiteral("avi") };

QCoro::Task<Result<std::optional<PickedFile>>> pickFromDisk(QString title, QString filter)
{
    const QString path = co_await askOpenPath(title, filter);
    if (path.isEmpty())
        co_return std::optional<PickedFile>();
    Result<PickedFile> file = readPickedFile(path);
    if (!file)
        co_return file.error();
    co_return std::optional<PickedFile>(std::move(file).value());
}

} // namespace

QtImagePicker::QtImagePicker(Camera *camera)
    : m_camera(camera)
{
}

QCoro::Task<Result<std::optional<PickedFile>>> QtImagePicker::pickImage(ImageSource source, ImagePickOptions options)
{
    if (source == ImageSource::Gallery) {
        Result<std::optional<PickedFile>> picked = co_await pickFromDisk(
            QStringLiteral("Choose a photo"), nameFilter(QStringLiteral("Images"), kImageExtensions));
        // A failure and a cancelled dialog are both passed on as they are; past this point there
        // is a file to move out.
        if (!picked || !picked.value())
            co_return picked;
        co_return std::optional<PickedFile>(prepareImage(std::move(*picked.value()), options));
    }
    Result<std::optional<QByteArray>> photo = co_await captureStill(m_camera);
    if (!photo)
        co_return photo.error();
    if (!photo.value())
        co_return std::optional<PickedFile>();
    // The quoted parts are literal text; unquoted, the h in photo would be read as the hour.
    const QString name = clock().now().toString(QStringLiteral("'photo_'yyyyMMdd_HHmmss'.jpg'"));
    // The path stays empty because the photo exists only in memory.
    co_return std::optional<PickedFile>(prepareImage(PickedFile { name, {}, std::move(*photo.value()) }, options));
}

QCoro::Task<Result<std::optional<PickedFile>>> QtImagePicker::pickVideo(ImageSource source)
{
    // Refused before any dialog is shown.
    if (source == ImageSource::Camera)
        co_return Error { QStringLiteral("unavailable"),
            QStringLiteral("Recording a video is not available on this computer."), {} };
    co_return co_await pickFromDisk(
        QStringLiteral("Choose a video"), nameFilter(QStringLiteral("Videos"), kVideoExtensions));
}

} // namespace ivra::media
