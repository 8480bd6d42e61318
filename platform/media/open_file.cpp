#include "open_file.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace ivra::media {

QCoro::Task<QString> askOpenPath(QString title, QString nameFilter)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The coroutine owns the dialog, so the awaited signal always comes.
    auto dialog = std::make_unique<QFileDialog>(nullptr, title, folder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(nameFilter);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->open();
    const int result = co_await qCoro(dialog.get(), &QDialog::finished);
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        co_return QString();
    co_return dialog->selectedFiles().constFirst();
}

Result<PickedFile> readPickedFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error { QStringLiteral("read-failed"),
            QStringLiteral("Could not read %1: %2").arg(QFileInfo(path).fileName(), file.errorString()), {} };
    return PickedFile { QFileInfo(path).fileName(), path, file.readAll() };
}

QString nameFilter(const QString &label, const QStringList &extensions)
{
    QStringList globs;
    for (const QString &extension : extensions) {
        globs << QStringLiteral("*.") + extension.toLower();
        if (extension.toUpper() != extension.toLower())
            globs << QStringLiteral("*.") + extension.toUpper();
    }
    return QStringLiteral("%1 (%2)").arg(label, globs.join(QLatin1Char(' ')));
}

} // namespace ivra::media
