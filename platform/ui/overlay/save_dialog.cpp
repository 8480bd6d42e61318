/*
 * Asks for a save path in an application-modal file dialog without blocking the caller: the
 * coroutine opens the dialog and is suspended until it finishes. installSaveDialog() hands this
 * function to the desktop share sheet.
 */
#include "save_dialog.h"

#include <ui/device/desktop_share_sheet.h>

#include <core/user_folders.h>

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace ivra::ui {

QCoro::Task<QString> askSavePathInDialog(QString suggestedName)
{
    // The coroutine owns the dialog, so the awaited signal always comes.
    const QString folder = dialogStartFolder(QStandardPaths::DocumentsLocation);
    // Folder and name go in as one path, so the dialog opens in that folder with the name filled
    // in.
    auto dialog
        = std::make_unique<QFileDialog>(nullptr, QStringLiteral("Save a copy"), QDir(folder).filePath(suggestedName));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->open();
    const int result = co_await qCoro(dialog.get(), &QDialog::finished);
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        co_return QString();
    co_return dialog->selectedFiles().constFirst();
}

void installSaveDialog()
{
    DesktopShareSheet::setAskSavePath(&askSavePathInDialog);
}

} // namespace ivra::ui
