/*
 * Builds the path of a whiteboard temporary file and passes on the folder's error unchanged.
 */
#include "wb_temp_files.h"

#include <core/temp_folder.h>

namespace ivra::whiteboard {

Result<QString> wbTempPath(const QString &name)
{
    const Result<QString> folder = ownTempFolder();
    if (!folder)
        return folder.error();
    return *folder + QStringLiteral("/wb_") + name;
}

} // namespace ivra::whiteboard
