#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ivra::lectures {

// Cache file names and format rules for the lecture's audio chunks.

// 32-bit FNV-1a over the UTF-16 code units, as 8 lowercase hex digits.
[[nodiscard]] QString stableKey(const QString &url);

// The extension the first bytes of a file call for (magic numbers), none when unknown.
[[nodiscard]] std::optional<QString> detectExtension(const QByteArray &bytes);
// The percent-decoded last path segment of the URL.
[[nodiscard]] std::optional<QString> nameFromUrl(const QString &url);
[[nodiscard]] std::optional<QString> extensionFromName(const QString &name);
[[nodiscard]] std::optional<QString> extensionFromContentType(const std::optional<QString> &contentType);
// Formats the player refuses (webm, ogg, opus).
[[nodiscard]] bool isUnsupportedFormat(const QString &extension);

// The first maxBytes of the file (fewer when it is shorter), empty when it cannot be read.
[[nodiscard]] QByteArray readHeader(const QString &path, int maxBytes);
// The length a canonical 44-byte WAV header declares, none for anything else.
[[nodiscard]] std::optional<qint64> durationFromLocalWav(const QString &path);
[[nodiscard]] std::optional<qint64> durationFromWavHeader(const QByteArray &header);

} // namespace ivra::lectures
