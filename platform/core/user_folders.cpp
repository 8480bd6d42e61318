/*
 * Asks Qt for the folder and checks that it is a directory, since Qt may name a missing one.
 */
#include "user_folders.h"

#include <QDir>
#include <QFileInfo>

namespace ivra {

QString dialogStartFolder(QStandardPaths::StandardLocation kind)
{
    const QString folder = QStandardPaths::writableLocation(kind);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

} // namespace ivra
