#include "storage_path.h"

namespace ivra::shell {

QString uploadPathPrefix(const QString &uid)
{
    return QStringLiteral("users/") + uid + QStringLiteral("/uploads");
}

QString storagePath(QString pathPrefix, const QString &fileName, bool isVideo, qint64 micros)
{
    while (pathPrefix.endsWith(QLatin1Char('/')))
        pathPrefix.chop(1);
    // lastIndexOf gives -1 without a dot, so the whole name becomes the extension.
    const QString extension
        = isVideo ? QStringLiteral("mp4") : fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1);
    return pathPrefix + QLatin1Char('/') + QString::number(micros) + QLatin1Char('.') + extension;
}

} // namespace ivra::shell
