#include "desktop_share_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <core/user_folders.h>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace ivra::ui {

namespace {

// The chosen path, or empty when the dialog was cancelled. The coroutine owns the dialog, so
// the awaited signal always comes.
QCoro::Task<QString> askSavePath(QString suggestedName)
{
    const QString folder = dialogStartFolder(QStandardPaths::DocumentsLocation);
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

Error shareError(const QString &message)
{
    return Error { QStringLiteral("share-failed"), message, {} };
}

} // namespace

QCoro::Task<Result<ShareStatus>> DesktopShareSheet::shareText(QString text, QString subject)
{
    const QString name = (subject.trimmed().isEmpty() ? QStringLiteral("shared") : subject.trimmed()) + ".txt";
    const QString target = co_await askSavePath(QString(name).replace('/', '_'));
    if (target.isEmpty())
        co_return ShareStatus::Dismissed;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        co_return shareError(QStringLiteral("Could not write %1").arg(QFileInfo(target).fileName()));
    co_return ShareStatus::Success;
}

QCoro::Task<Result<ShareStatus>> DesktopShareSheet::shareFile(QString path, QString mimeType)
{
    Q_UNUSED(mimeType);
    const QFileInfo source(path);
    if (!source.isFile())
        co_return shareError(QStringLiteral("Nothing to share: %1").arg(source.fileName()));
    const QString target = co_await askSavePath(source.fileName());
    if (target.isEmpty())
        co_return ShareStatus::Dismissed;
    if (QFileInfo(target).canonicalFilePath() == source.canonicalFilePath())
        co_return ShareStatus::Success;
    // The dialog already asked before replacing an existing file.
    QFile::remove(target);
    if (!QFile::copy(path, target))
        co_return shareError(QStringLiteral("Could not copy %1").arg(source.fileName()));
    co_return ShareStatus::Success;
}

} // namespace ivra::ui
