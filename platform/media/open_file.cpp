/*
 * Asks the user for a path to open or save, reads a picked file, and builds the filter strings the
 * dialogs use. Both ask functions set up a dialog and hand its ownership to one coroutine that
 * shows it and waits for the answer. Reading is a separate step, so a path can be obtained without
 * loading the file.
 */
#include "open_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <core/outside_file.h>
#include <core/user_folders.h>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace ivra::media {

namespace {

// The chosen path, or empty when the dialog was cancelled. The coroutine owns the dialog, so
// the awaited signal always comes.
QCoro::Task<QString> chosenPath(std::unique_ptr<QFileDialog> dialog, QString nameFilter)
{
    // Several filters come separated by ";;"; the first is shown.
    dialog->setNameFilters(nameFilter.split(QStringLiteral(";;")));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->open();
    // Suspends without blocking the event loop; the dialog lives in the coroutine's frame, so its
    // selection can still be read after it closes.
    const int result = co_await qCoro(dialog.get(), &QDialog::finished);
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        co_return QString();
    co_return dialog->selectedFiles().constFirst();
}

} // namespace

QCoro::Task<QString> askOpenPath(QString title, QString nameFilter)
{
    const QString folder = dialogStartFolder(QStandardPaths::PicturesLocation);
    auto dialog = std::make_unique<QFileDialog>(nullptr, title, folder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return chosenPath(std::move(dialog), std::move(nameFilter));
}

QCoro::Task<QString> askSavePath(QString title, QString suggestedName, QString nameFilter)
{
    const QString folder = dialogStartFolder(QStandardPaths::DocumentsLocation);
    // The suggested name is joined to the folder, so the dialog opens there with the name filled
    // in.
    auto dialog = std::make_unique<QFileDialog>(nullptr, title, QDir(folder).filePath(suggestedName));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Accepts a name that does not exist yet, which ExistingFile would refuse.
    dialog->setFileMode(QFileDialog::AnyFile);
    return chosenPath(std::move(dialog), std::move(nameFilter));
}

Result<PickedFile> readPickedFile(const QString &path)
{
    Result<QByteArray> read = readOutsideFile(path, kMaxPickedFileBytes);
    // Callers see the one code "read-failed" whatever the cause; the underlying reason survives in
    // the message text.
    if (!read)
        return Error { QStringLiteral("read-failed"), QStringLiteral("Could not read ") + read.error().message, {} };
    return PickedFile { QFileInfo(path).fileName(), path, std::move(read).value() };
}

QString nameFilter(const QString &label, const QStringList &extensions)
{
    QStringList globs;
    for (const QString &extension : extensions) {
        globs << QStringLiteral("*.") + extension.toLower();
        // Both cases are listed for file systems and dialogs that match case: "pdf" gives "*.pdf
        // *.PDF". An extension without letters, such as "001", is the same in both and is listed
        // once.
        if (extension.toUpper() != extension.toLower())
            globs << QStringLiteral("*.") + extension.toUpper();
    }
    return QStringLiteral("%1 (%2)").arg(label, globs.join(QLatin1Char(' ')));
}

QString openFilter(const QStringList &allowedExtensions)
{
    const QString all = QStringLiteral("All files (*)");
    if (allowedExtensions.isEmpty())
        return all;
    // For "pdf" this gives "Allowed files (*.pdf *.PDF);;All files (*)". The allowed kinds come
    // first because the dialog starts on the first filter, and ";;" is the separator chosenPath()
    // splits on.
    return nameFilter(QStringLiteral("Allowed files"), allowedExtensions) + QStringLiteral(";;") + all;
}

} // namespace ivra::media
