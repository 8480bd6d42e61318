#include "qt_file_picker.h"

#include "open_file.h"

#include <QFileInfo>

namespace ivra::media {

namespace {

QString filterFor(const QStringList &allowedExtensions)
{
    if (allowedExtensions.isEmpty())
        return QStringLiteral("All files (*)");
    return nameFilter(QStringLiteral("Allowed files"), allowedExtensions);
}

Error notAllowed(const QString &suffix)
{
    return Error { QStringLiteral("invalid-argument"),
        QStringLiteral("Files of type \"%1\" cannot be chosen here.").arg(suffix), {} };
}

} // namespace

QCoro::Task<Result<std::optional<QString>>> QtFilePicker::choosePath(QStringList allowedExtensions)
{
    const QString path = co_await askOpenPath(QStringLiteral("Choose a file"), filterFor(allowedExtensions));
    if (path.isEmpty())
        co_return std::optional<QString>();
    // A name typed into the dialog is not held to its filter.
    const QString suffix = QFileInfo(path).suffix();
    if (!allowedExtensions.isEmpty() && !allowedExtensions.contains(suffix, Qt::CaseInsensitive))
        co_return notAllowed(suffix);
    co_return std::optional<QString>(path);
}

QCoro::Task<Result<std::optional<PickedFile>>> QtFilePicker::pickFile(QStringList allowedExtensions)
{
    const Result<std::optional<QString>> path = co_await choosePath(std::move(allowedExtensions));
    if (!path)
        co_return path.error();
    if (!*path)
        co_return std::optional<PickedFile>();
    Result<PickedFile> file = readPickedFile(**path);
    if (!file)
        co_return file.error();
    co_return std::optional<PickedFile>(std::move(file).value());
}

QCoro::Task<Result<std::optional<QString>>> QtFilePicker::pickSavePath(
    QString suggestedName, QStringList allowedExtensions)
{
    const QString path
        = co_await askSavePath(QStringLiteral("Save a copy"), suggestedName, filterFor(allowedExtensions));
    if (path.isEmpty())
        co_return std::optional<QString>();
    co_return std::optional<QString>(path);
}

} // namespace ivra::media
