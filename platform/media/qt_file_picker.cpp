/*
 * Puts the desktop dialogs behind the file picker interface. Each method keeps two outcomes apart:
 * a cancelled dialog is a success holding an empty optional, while an error means something
 * failed. pickFile builds on choosePath and then reads the file into memory.
 */
#include "qt_file_picker.h"

#include "open_file.h"

namespace ivra::media {

QCoro::Task<Result<std::optional<QString>>> QtFilePicker::choosePath(QStringList allowedExtensions)
{
    const QString path = co_await askOpenPath(QStringLiteral("Choose a file"), openFilter(allowedExtensions));
    if (path.isEmpty())
        co_return std::optional<QString>();
    co_return std::optional<QString>(path);
}

QCoro::Task<Result<std::optional<PickedFile>>> QtFilePicker::pickFile(QStringList allowedExtensions)
{
    const Result<std::optional<QString>> path = co_await choosePath(std::move(allowedExtensions));
    if (!path)
        co_return path.error();
    if (!*path)
        co_return std::optional<PickedFile>();
    // The first star opens the result, the second the optional; both were checked above.
    Result<PickedFile> file = readPickedFile(**path);
    if (!file)
        co_return file.error();
    co_return std::optional<PickedFile>(std::move(file).value());
}

QCoro::Task<Result<std::optional<QString>>> QtFilePicker::pickSavePath(
    QString suggestedName, QStringList allowedExtensions)
{
    // The save dialog takes the same filter text as the open dialog.
    const QString path
        = co_await askSavePath(QStringLiteral("Save a copy"), suggestedName, openFilter(allowedExtensions));
    if (path.isEmpty())
        co_return std::optional<QString>();
    co_return std::optional<QString>(path);
}

} // namespace ivra::media
