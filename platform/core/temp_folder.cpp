#include "temp_folder.h"

#include "own_file.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace ivra {

namespace {

QString folderPath()
{
    return QDir::tempPath() + QStringLiteral("/ivraai-") + QString::number(::geteuid());
}

} // namespace

Result<QString> ownTempFolder()
{
    // A relative path would land wherever the program was started; a missing one is not ours to make.
    const QString temp = QDir::tempPath();
    if (!QDir::isAbsolutePath(temp) || !QFileInfo(temp).isDir())
        return Error { QStringLiteral("unavailable"), QStringLiteral("There is no temporary folder at ") + temp, {} };
    const QString folder = folderPath();
    if (ensureOwnFolder(folder))
        return folder;
    // Whatever stands at the name is not ours to use, nor to remove.
    if (const Result<QString> aside = moveAside(folder); !aside)
        return aside.error();
    if (const Result<void> made = ensureOwnFolder(folder); !made)
        return made.error();
    return folder;
}

Result<void> clearOwnTempFolder()
{
    const QString folder = folderPath();
    if (!isOwnFolder(QFileInfo(folder)))
        return {};
    const QDir dir(folder);
    bool cleared = true;
    for (const QFileInfo &entry :
        dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // A link goes itself; Qt's recursive removal does not follow links either.
        if (entry.isDir() && !entry.isSymLink())
            cleared = QDir(entry.filePath()).removeRecursively() && cleared;
        else
            cleared = QFile::remove(entry.filePath()) && cleared;
    }
    if (!cleared)
        return Error { QStringLiteral("unavailable"), QStringLiteral("Some temporary files stay in ") + folder, {} };
    return {};
}

} // namespace ivra
