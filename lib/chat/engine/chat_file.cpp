/*
 * Reads a picked file into the form the chat needs: raw bytes for an image, text for a text file,
 * a data URL for a PDF. Size and extension are checked before the content is read, and the outcome
 * is reported in the file's kind, not as an error.
 */
#include "chat_file.h"

#include <chat/engine/api/chat_topic.h>

#include <core/outside_file.h>

#include <QFileInfo>

namespace ivra::chat {

namespace {

// The comparison is exact, so the extension must already be in lower case, as extensionOf returns
// it.
bool isOneOf(const QString &extension, std::initializer_list<const char16_t *> list)
{
    return std::any_of(list.begin(), list.end(), [&](const char16_t *e) { return extension == QStringView(e); });
}

} // namespace

// An extension added here must also be added to the checks in read, or the picked file comes back
// as Unsupported.
const QStringList &IvraChatFile::allowedExtensions()
{
    static const QStringList extensions { QStringLiteral("pdf"), QStringLiteral("txt"), QStringLiteral("md"),
        QStringLiteral("csv"), QStringLiteral("json"), QStringLiteral("tex"), QStringLiteral("png"),
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("webp"), QStringLiteral("gif"),
        QStringLiteral("heic") };
    return extensions;
}

QString IvraChatFile::extensionOf(const QString &name)
{
    // "notes.tar.GZ" gives "gz", and a name ending in a dot gives an empty extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

IvraChatFile IvraChatFile::read(const QString &path)
{
    IvraChatFile file;
    const QFileInfo info(path);
    file.name = info.fileName();
    // Exactly 10 MiB is still accepted. A missing file has size 0 here and fails at the read
    // below.
    if (info.size() > kMaxBytes) {
        file.kind = Kind::TooBig;
        return file;
    }
    const QString extension = extensionOf(file.name);
    const bool image = isOneOf(extension, { u"png", u"jpg", u"jpeg", u"webp", u"gif", u"heic" });
    const bool text = isOneOf(extension, { u"txt", u"md", u"csv", u"json", u"tex" });
    if (!image && !text && extension != u"pdf") {
        file.kind = Kind::Unsupported;
        return file;
    }
    // A file that grew since the check is still refused.
    const Result<QByteArray> read = readOutsideFile(path, kMaxBytes);
    // Other errors leave the kind at its default, Unreadable.
    if (!read) {
        if (read.error().code == codes::kOutOfRange)
            file.kind = Kind::TooBig;
        return file;
    }
    const QByteArray &bytes = *read;
    if (image) {
        file.kind = Kind::Image;
        file.bytes = bytes;
    } else if (text) {
        file.kind = Kind::Text;
        // Invalid UTF-8 becomes U+FFFD rather than refusing the file.
        const QString decoded = QString::fromUtf8(bytes);
        // The limit counts UTF-16 units, not bytes: 60,001 units become the first 60,000 and the
        // ellipsis.
        file.data
            = decoded.size() > kMaxTextLength ? ivraCutText(decoded, kMaxTextLength) + QStringLiteral("…") : decoded;
    } else {
        file.kind = Kind::Pdf;
        file.data = QStringLiteral("data:application/pdf;base64,") + QString::fromLatin1(bytes.toBase64());
    }
    return file;
}

} // namespace ivra::chat
