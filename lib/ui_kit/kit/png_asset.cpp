#include "png_asset.h"

#include "asset_path.h"

#include <QImageReader>

namespace ivra::kit {

QImage readPngAsset(const QString &asset)
{
    const QString path = ivraAssetPath(asset);
    if (path.isEmpty())
        return {};
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace ivra::kit
