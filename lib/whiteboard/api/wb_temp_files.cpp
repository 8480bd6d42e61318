#include "wb_temp_files.h"

#include <QDir>
#include <QFile>

namespace ivra::whiteboard {

namespace {
const QString kPrefix = QStringLiteral("ivraai_wb_");
} // namespace

QString wbTempPath(const QString &name)
{
    return QDir::tempPath() + u'/' + kPrefix + name;
}

void removeWbTempFiles()
{
    const QDir temp(QDir::tempPath());
    // Links too, never what they name; a folder of that name is not one of ours.
    for (const QString &name : temp.entryList({ kPrefix + u'*' }, QDir::Files | QDir::System | QDir::Hidden))
        QFile::remove(temp.filePath(name));
}

} // namespace ivra::whiteboard
