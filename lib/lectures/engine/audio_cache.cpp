/*
 * Fetches lecture chunks into a shared folder and hands out their local paths. localPathForIndex()
 * tries the memo, then a download already running for that index, and only then
 * downloadAndCache(), which looks in the folder before it goes to the network. A download is
 * written to a part file, checked, given an extension and renamed. The sidecar with its URL is
 * written last, so audio kept without one is fetched again rather than reused.
 */
#include "audio_cache.h"

#include "audio_format.h"
#include "pending_chunk.h"

#include <firebase/http_download.h>

#include <core/outside_file.h>
#include <core/own_file.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <lectures/lectures_log.h>
#include <qcoro/qcorosignal.h>

namespace ivra::lectures {

namespace {

constexpr int kHeaderBytes = 64;

QString sidecarPath(const QString &folder, const QString &key)
{
    return folder + u'/' + key + QStringLiteral(".url");
}

// The limit is exclusive: a file of exactly 128 bytes counts as unusable, one of 129 as usable.
bool isUsable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > LectureAudioCache::kMinFileBytes;
}

} // namespace

QString defaultAudioCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/ivraai/ivraai_lecture_audio");
}

LectureAudioCache::LectureAudioCache(QString folder, QObject *parent, Download download)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_download(std::move(download))
{
}

void LectureAudioCache::setUrls(QStringList urls)
{
    // A grown list keeps the memo of the chunks it shares with the old one.
    const bool grown = urls.size() >= m_urls.size() && urls.mid(0, m_urls.size()) == m_urls;
    m_urls = std::move(urls);
    // The memo goes by index, so it holds only while each index keeps its URL: from [a, b] to [a,
    // b, c] it stays, to [b, c] it is emptied.
    if (!grown)
        forget();
}

void LectureAudioCache::forget()
{
    m_localPaths.clear();
    m_pending.clear();
}

bool LectureAudioCache::ensureFolder() const
{
    // Private to the user from its creation on: lecture audio is personal.
    constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!QFileInfo::exists(m_folder)
        && !(QDir().mkpath(QFileInfo(m_folder).absolutePath()) && QDir().mkdir(m_folder, kOwnerOnly)))
        return false;
    // Repeated on every call, since a folder that already existed may have wider permissions.
    return QFile::setPermissions(m_folder, kOwnerOnly);
}

QCoro::Task<Result<QString>> LectureAudioCache::localPathForIndex(int index, bool forceRedownload)
{
    if (index < 0 || index >= m_urls.size())
        co_return Error { codes::kInvalidArgument, QStringLiteral("No chunk %1.").arg(index), {} };
    if (!forceRedownload) {
        if (const auto known = m_localPaths.constFind(index); known != m_localPaths.cend() && isUsable(*known))
            co_return *known;
        // The shared pointer is held here, so the entry outlives its removal from m_pending while
        // this call waits.
        if (const auto running = m_pending.value(index)) {
            if (!running->result)
                co_await qCoro(running.get(), &PendingChunk::finished);
            co_return *running->result;
        }
    }
    QPointer self(this);
    auto pending = std::make_shared<PendingChunk>();
    m_pending.insert(index, pending);
    auto result = co_await downloadAndCache(m_urls.at(index), forceRedownload);
    // The result is handed to the waiters before the guard is checked, so they get it even when
    // the cache was destroyed during the download.
    pending->finish(result);
    if (!self)
        co_return result;
    if (result)
        m_localPaths.insert(index, *result);
    // After forget() a second request may have put its own entry at this index; only this call's
    // entry is removed.
    if (m_pending.value(index) == pending)
        m_pending.remove(index);
    co_return result;
}

QCoro::Task<Result<QString>> LectureAudioCache::downloadAndCache(QString url, bool forceRedownload)
{
    // Copied because the cache may be destroyed during the download; the code after that wait uses
    // no member.
    const QString folder = m_folder;
    if (!ensureFolder())
        co_return Error { codes::kUnavailable, QStringLiteral("The audio cache folder cannot be made."), {} };
    const QString key = stableKey(url);
    // A forced download must not be answered by the old copy, so the key's files go before
    // anything is fetched.
    if (forceRedownload)
        deleteCachedFilesForUrl(url);
    else if (const auto cached = findCachedFile(key, url))
        co_return *cached;

    const QString partPath = folder + u'/' + key + QStringLiteral(".part");
    // A part left by an earlier failed try is removed before the new one starts.
    QFile::remove(partPath);
    ++m_downloads;
    const auto download = co_await m_download(QUrl(url), partPath, kIdleTimeoutMs, this);
    if (!download)
        co_return download.error();
    if (download->statusCode < 200 || download->statusCode > 299)
        co_return Error { kHttpStatus, QStringLiteral("Audio download returned HTTP %1.").arg(download->statusCode),
            Value(url) };
    if (!isUsable(partPath))
        co_return Error { codes::kUnavailable, QStringLiteral("Downloaded audio file is empty or incomplete."), {} };

    const auto name = nameFromUrl(url);
    // First rule that answers: the bytes, the name (or the whole URL), the content type.
    std::optional<QString> found = detectExtension(readHeader(partPath, kHeaderBytes));
    if (!found)
        found = extensionFromName(name.value_or(url));
    if (!found)
        found = extensionFromContentType(download->mimeType);
    // m4a is the fallback when the bytes, the name and the content type all give nothing.
    const QString extension = found.value_or(QStringLiteral("m4a"));
    if (isUnsupportedFormat(extension)) {
        QFile::remove(partPath);
        co_return Error { kUnsupportedFormat,
            QStringLiteral("The recording is %1 audio, which iPhone cannot decode.").arg(extension), {} };
    }
    const QString finalPath = folder + u'/' + key + u'.' + extension;
    QFile::remove(finalPath);
    if (!QFile::rename(partPath, finalPath))
        co_return Error { codes::kUnavailable, QStringLiteral("The downloaded audio could not be kept."), {} };
    // Not through what stands at its path: a link there would carry the URL elsewhere.
    if (const Result<void> written = replaceFile(sidecarPath(folder, key), url.toUtf8()); !written)
        log(lcLectures(),
            QStringLiteral("LecturePlaylistPlayer cannot note the chunk's URL: ") + written.error().message);
    log(lcLectures(),
        QStringLiteral("LecturePlaylistPlayer cached .%1 (%2 bytes)").arg(extension).arg(QFileInfo(finalPath).size()));
    co_return finalPath;
}

std::optional<QString> LectureAudioCache::findCachedFile(const QString &key, const QString &url) const
{
    // Nothing longer than the URL can name it, and nothing at the path may block or is followed.
    const QByteArray wanted = url.toUtf8();
    const Result<QByteArray> sidecar = readOutsideFile(sidecarPath(m_folder, key), wanted.size(), OutsideLinks::refuse);
    if (!sidecar || *sidecar != wanted)
        return std::nullopt;
    const QDir dir(m_folder);
    // The key does not tell the extension, so the files of the key are listed by name; the first
    // that is neither a part file nor the sidecar and is over the size limit wins.
    const auto entries = dir.entryInfoList({ key + QStringLiteral(".*") }, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &info : entries) {
        const QString name = info.fileName();
        if (name.endsWith(u".part") || name.endsWith(u".url") || info.size() <= kMinFileBytes)
            continue;
        return info.filePath();
    }
    return std::nullopt;
}

void LectureAudioCache::deleteCachedFilesForUrl(const QString &url) const
{
    const QDir dir(m_folder);
    if (!dir.exists())
        return;
    for (const QFileInfo &info : dir.entryInfoList({ stableKey(url) + QStringLiteral(".*") }, QDir::Files))
        QFile::remove(info.filePath());
}

} // namespace ivra::lectures
