#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ivra::ui {

// Decoded fonts kept between runs. Inflating the WOFF files is most of what registering them
// costs, so the plain font (renamed when asked) is stored under a hash of the file and the
// name: a later start decodes nothing, and a changed file gets a new entry.
class DecodedFontCache {
public:
    // No caching when directory is empty or cannot be written.
    explicit DecodedFontCache(QString directory);

    // The font to register for this WOFF file; nullopt when the file is malformed or the
    // rename fails.
    [[nodiscard]] std::optional<QByteArray> sfnt(const QByteArray &woff, const QString &renameTo) const;

    // <user cache folder>/fonts.
    [[nodiscard]] static QString defaultDirectory();

private:
    QString m_directory;
};

} // namespace ivra::ui
