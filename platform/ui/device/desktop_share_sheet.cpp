/*
 * Turns a share into saving a copy. Both share methods suggest a file name, await the installed
 * path asker and treat an empty path as Dismissed. They then write or copy the content and return
 * Success, or an error that names only the file and not its folder. The asker sits in one slot
 * shared by all instances, so installing it once serves every share sheet.
 */
#include "desktop_share_sheet.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ivra::ui {

namespace {

AskSavePath &savePathAsker()
{
    static AskSavePath ask;
    return ask;
}

QCoro::Task<QString> askSavePath(QString suggestedName)
{
    // Without an asker the path is empty, which the callers report as Dismissed and not as an
    // error.
    if (!savePathAsker())
        co_return QString();
    co_return co_await savePathAsker()(std::move(suggestedName));
}

Error shareError(const QString &message)
{
    return Error { QStringLiteral("share-failed"), message, {} };
}

} // namespace

void DesktopShareSheet::setAskSavePath(AskSavePath ask)
{
    savePathAsker() = std::move(ask);
}

QCoro::Task<Result<ShareStatus>> DesktopShareSheet::shareText(QString text, QString subject)
{
    // A blank subject gives "shared.txt". "Q1/Q2" becomes "Q1_Q2.txt", since a slash would be read
    // as a folder separator.
    const QString name = (subject.trimmed().isEmpty() ? QStringLiteral("shared") : subject.trimmed()) + ".txt";
    const QString target = co_await askSavePath(QString(name).replace('/', '_'));
    if (target.isEmpty())
        co_return ShareStatus::Dismissed;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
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
    // Saving onto the source has to stop here, because the removal below would delete the only
    // copy. Canonical paths also match through symbolic links; a target that does not exist yet
    // gives an empty path, which cannot equal that of the existing source.
    if (QFileInfo(target).canonicalFilePath() == source.canonicalFilePath())
        co_return ShareStatus::Success;
    // The dialog already asked before replacing an existing file.
    QFile::remove(target);
    // QFile::copy does not overwrite, so a target that could not be removed shows up here as an
    // error.
    if (!QFile::copy(path, target))
        co_return shareError(QStringLiteral("Could not copy %1").arg(source.fileName()));
    co_return ShareStatus::Success;
}

} // namespace ivra::ui
