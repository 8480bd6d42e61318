#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ivra::whiteboard {

// The picture or file that goes with the next question. A picture travels inline as Base64; a
// file is uploaded first and travels as its download URL.
struct WbAttachment {
    enum class Kind { image, file };

    Kind kind = Kind::image;
    QString name;
    qint64 size = 0;
    QByteArray bytes; // pictures only
    QString base64; // pictures only
    std::optional<QString> url; // files, once uploaded
    bool uploading = false;
};

// Files above this are refused before they are read.
inline constexpr qint64 kWbMaxFileBytes = 52'428'800;

// "512 KB" up to 1 MiB (rounded up), "1.5 MB" above.
[[nodiscard]] QString wbSizeText(qint64 bytes);
// The icon of a file's kind, by the extension of its name.
[[nodiscard]] uint wbFileIcon(const QString &name);
// The extension an upload is stored under: the name's own when it is 1 to 10 lower-case letters
// or digits, else "bin", so a name can never steer the storage path.
[[nodiscard]] QString wbStorageExtension(const QString &name);
// "users/<uid>/uploads/whiteboard_<micros>.<ext>", the user id percent-encoded.
[[nodiscard]] QString wbUploadPath(const QString &uid, qint64 micros, const QString &name);

} // namespace ivra::whiteboard
