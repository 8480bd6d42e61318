#include "font_cache.h"

#include "woff_font.h"

#include <core/outside_file.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace ivra::ui {

DecodedFontCache::DecodedFontCache(QString directory)
    : m_directory(std::move(directory))
{
    if (!m_directory.isEmpty() && !QDir().mkpath(m_directory))
        m_directory.clear();
}

std::optional<QByteArray> DecodedFontCache::sfnt(const QByteArray &woff, const QString &renameTo) const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(woff);
    hash.addData(renameTo.toUtf8());
    const QString path
        = m_directory + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".ttf");
    if (!m_directory.isEmpty()) {
        // Read without blocking and within a font's size: anything may stand at the path (a FIFO
        // held the window after its first frame, a link to a device filled the memory).
        const Result<QByteArray> stored = readOutsideFile(path, kMaxFontBytes);
        // A damaged entry (cut short by a crash, edited) has no readable name: decode again.
        if (stored && !sfntFamilyName(*stored).isEmpty())
            return *stored;
        // Renaming the new entry onto it would fail; a link goes, not its target.
        if (stored || stored.error().code != codes::kNotFound)
            QFile::remove(path);
    }
    std::optional<QByteArray> font = sfntFromWoff(woff);
    if (font && !renameTo.isEmpty())
        font = withFamilyName(*font, renameTo);
    if (font && !m_directory.isEmpty()) {
        // Written whole under another name and renamed, so starts running side by side never read
        // half a font. Not synced to disk as QSaveFile would (tens of milliseconds of a first
        // start): an entry a power cut leaves short has tables past its end and is decoded again.
        QTemporaryFile entry(path + QStringLiteral(".XXXXXX"));
        if (entry.open() && entry.write(*font) == font->size() && entry.flush() && entry.rename(path))
            entry.setAutoRemove(false); // it would remove the entry under its new name
    }
    return font;
}

QString DecodedFontCache::defaultDirectory()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/fonts");
}

} // namespace ivra::ui
