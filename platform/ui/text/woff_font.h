#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace ivra::ui {

// The web font packages split one typeface into per-script files that all carry the same
// family name, and Qt keeps only the last file registered under a name. Decoding the WOFF
// container and renaming the family lets each extra script file register as its own family,
// which the primary family then falls back to.

// Far above any real font; bounds what a corrupt header can make us allocate.
inline constexpr qsizetype kMaxFontBytes = qsizetype(64) << 20;

// The plain TrueType/OpenType bytes inside a WOFF 1.0 file; nullopt when the file is malformed.
[[nodiscard]] std::optional<QByteArray> sfntFromWoff(const QByteArray &woff);

// The font with its family renamed (family, full and PostScript names); nullopt when the font
// has no readable name table.
[[nodiscard]] std::optional<QByteArray> withFamilyName(const QByteArray &sfnt, const QString &family);

// A TrueType/OpenType file made of the given tables (tag, bytes), checksums computed.
[[nodiscard]] QByteArray sfntFromTables(quint32 flavor, const std::vector<std::pair<quint32, QByteArray>> &tables);

// The family name the font declares; empty when it has none.
[[nodiscard]] QString sfntFamilyName(const QByteArray &sfnt);

} // namespace ivra::ui
