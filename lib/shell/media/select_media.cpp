/*
 * Runs a picker, filters its outcome and turns the file into a SelectedFile with a storage path.
 * Failure and cancellation meet in pickedOrNothing, so callers see a single kind of absence. The
 * functions are coroutines that use media and clock through plain pointers, so both must stay
 * alive until the task completes.
 */
#include "select_media.h"

#include "storage_path.h"

#include <media/media.h>

#include <core/clock.h>

#include <QFileInfo>
#include <shell/shell_log.h>

namespace ivra::shell {

namespace {

using PickOutcome = Result<std::optional<media::PickedFile>>;

// The picked file, or nothing when the user picked nothing or the picker failed.
std::optional<media::PickedFile> pickedOrNothing(PickOutcome outcome)
{
    if (!outcome) {
        log(lcShell(), QStringLiteral("Picker failed: ") + outcome.error().toString());
        return std::nullopt;
    }
    // A successful outcome may still hold an empty optional, when the user picked nothing.
    return std::move(outcome).value();
}

SelectedFile toSelectedFile(const media::PickedFile &file, const QString &uid, bool isVideo, const Clock &clock)
{
    // The stored name comes from the clock, and the picked name gives at most the extension: a.PNG
    // for user u1 at 1700 microseconds becomes users/u1/uploads/1700.PNG. A video gets mp4
    // whatever its name says.
    const QString path = storagePath(uploadPathPrefix(uid), file.name, isVideo, clock.nowMicros());
    return SelectedFile { path, file.bytes, file.name };
}

} // namespace

QCoro::Task<std::optional<QList<SelectedFile>>> selectMedia(
    media::Media *media, const Clock *clock, MediaSource mediaSource, SelectMediaOptions options)
{
    media::ImagePicker &picker = media->imagePicker();
    // Both gallery values map to Gallery. options.isVideo alone decides between photo and video,
    // so a caller passing videoGallery must set it too.
    const media::ImageSource source
        = mediaSource == MediaSource::camera ? media::ImageSource::Camera : media::ImageSource::Gallery;
    std::optional<media::PickedFile> picked;
    // The width and quality limits go to the photo picker and have no effect on a video.
    if (options.isVideo)
        picked = pickedOrNothing(co_await picker.pickVideo(source));
    else
        picked = pickedOrNothing(co_await picker.pickImage(source, { options.maxWidth, options.imageQuality }));
    if (!picked)
        co_return std::nullopt;
    co_return QList<SelectedFile> { toSelectedFile(*picked, options.uid, options.isVideo, *clock) };
}

QCoro::Task<std::optional<QList<SelectedFile>>> selectFiles(
    media::Media *media, const Clock *clock, QStringList allowedExtensions, QString uid)
{
    const std::optional<media::PickedFile> picked
        = pickedOrNothing(co_await media->filePicker().pickFile(allowedExtensions));
    // An empty file counts as nothing picked, and this is not logged.
    if (!picked || picked->bytes.isEmpty())
        co_return std::nullopt;
    // The picker offers other kinds too.
    const QString suffix = QFileInfo(picked->name).suffix();
    // The suffix has no dot, so the list must be written without dots as well: report.PDF gives
    // PDF, which matches pdf. A name without a dot gives an empty suffix, which does not match
    // pdf.
    if (!allowedExtensions.isEmpty() && !allowedExtensions.contains(suffix, Qt::CaseInsensitive)) {
        log(lcShell(), QStringLiteral("Picker: files of type \"") + suffix + QStringLiteral("\" cannot be used here"));
        co_return std::nullopt;
    }
    co_return QList<SelectedFile> { toSelectedFile(*picked, uid, false, *clock) };
}

QCoro::Task<std::optional<SelectedFile>> selectFile(
    media::Media *media, const Clock *clock, QStringList allowedExtensions, QString uid)
{
    const std::optional<QList<SelectedFile>> files = co_await selectFiles(media, clock, allowedExtensions, uid);
    // constFirst needs a non-empty list, hence the second test.
    if (!files || files->isEmpty())
        co_return std::nullopt;
    co_return files->constFirst();
}

} // namespace ivra::shell
