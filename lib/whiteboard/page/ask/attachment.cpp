/*
 * Derives from an attachment's size and name the text and icon to show and the path to upload to,
 * with no state kept between calls. The icon lookup compares the extension with fixed lists, while
 * the storage path takes it only in a narrow form.
 */
#include "attachment.h"

#include <ui/text/icons.h>
#include <whiteboard/page/page_style.h>

#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace ivra::whiteboard {

namespace {

constexpr qint64 kMiB = 1'048'576;

QString lowerExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name without a dot counts as its own extension, so a file called just "pdf" gets the PDF
    // icon.
    return (dot < 0 ? name : name.mid(dot + 1)).toLower();
}

} // namespace

QString wbSizeText(qint64 bytes)
{
    // Exactly 1 MiB still reads "1024 KB"; 1,572,864 bytes read "1.5 MB".
    if (bytes > kMiB)
        return QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(qint64(std::ceil(double(bytes) / 1024.0))) + QStringLiteral(" KB");
}

uint wbFileIcon(const QString &name)
{
    const QString ext = lowerExtension(name);
    const auto in = [&ext](std::initializer_list<const char *> list) {
        for (const char *e : list)
            if (ext == QLatin1String(e))
                return true;
        return false;
    };
    if (ext == QLatin1String("pdf"))
        return icons::outlined::kPictureAsPdf;
    if (in({ "ppt", "pptx", "key", "odp" }))
        return icons::outlined::kSlideshow;
    if (in({ "xls", "xlsx", "csv", "ods" }))
        return icons::outlined::kTableChart;
    if (in({ "mp3", "m4a", "wav", "aac", "ogg" }))
        return icons::outlined::kAudiotrack;
    if (in({ "mp4", "mov", "webm" }))
        return icons::outlined::kMovie;
    return icons::outlined::kDescription;
}

QString wbStorageExtension(const QString &name)
{
    static const QRegularExpression kSafe(QStringLiteral("^[a-z0-9]{1,10}$"));
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return QStringLiteral("bin");
    const QString ext = name.mid(dot + 1).toLower();
    // Tested after lower-casing: "photo.JPG" gives "jpg", while "notes." and "a.tar-x" give "bin".
    return kSafe.match(ext).hasMatch() ? ext : QStringLiteral("bin");
}

QString wbUploadPath(const QString &uid, qint64 micros, const QString &name)
{
    // Encoding turns a slash in the id into %2F, so the id stays one path segment. Of the name,
    // only the extension enters the path.
    return QStringLiteral("users/") + QString::fromLatin1(QUrl::toPercentEncoding(uid))
        + QStringLiteral("/uploads/whiteboard_") + QString::number(micros) + u'.' + wbStorageExtension(name);
}

} // namespace ivra::whiteboard
