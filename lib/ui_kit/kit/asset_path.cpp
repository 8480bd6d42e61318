/*
 * Turns an asset name into an absolute file path by reducing it to a relative name and trying the
 * candidate folders in order. The first folder holding the file wins, and nothing is cached, so
 * each lookup goes to the disk.
 */
#include "asset_path.h"

#include <core/build_tree.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace ivra::kit {

QString ivraAssetPath(const QString &asset)
{
    QString relative = asset;
    if (relative.startsWith(QLatin1String("assets/")))
        relative.remove(0, int(qstrlen("assets/")));
    // A name climbing out of the assets folder is not an asset.
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.split(u'/').contains(QLatin1String("..")))
        return {};
    QStringList folders;
    if (qEnvironmentVariableIsSet("IVRA_ASSET_DIR"))
        folders << qEnvironmentVariable("IVRA_ASSET_DIR");
#ifdef IVRA_SOURCE_ASSET_DIR
    if (runsFromBuildTree())
        folders << QStringLiteral(IVRA_SOURCE_ASSET_DIR);
#endif
    folders << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ivraai/assets");
    for (const QString &folder : folders) {
        const QFileInfo file(folder + u'/' + relative);
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

} // namespace ivra::kit
