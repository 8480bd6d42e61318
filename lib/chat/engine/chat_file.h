#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ivra::chat {

// A file the student picked for the chat, read by the chat's rules: the size is checked before
// a byte is read, a photo goes to upload, a PDF or a text file travels in the next request.
struct IvraChatFile {
    enum class Kind { TooBig, Image, Pdf, Text, Unsupported, Unreadable };

    static constexpr qint64 kMaxBytes = 10 * 1024 * 1024;
    static constexpr qsizetype kMaxTextLength = 60000;

    Kind kind = Kind::Unreadable;
    QString name;
    QByteArray bytes; // an image's bytes, for its upload
    QString data; // a PDF's data URL or a text file's text

    // The extensions the picker offers, in this order.
    [[nodiscard]] static const QStringList &allowedExtensions();
    // The text after the last "." of name, in lower case; empty without a ".".
    [[nodiscard]] static QString extensionOf(const QString &name);

    [[nodiscard]] static IvraChatFile read(const QString &path);
};

} // namespace ivra::chat
