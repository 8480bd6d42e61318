#pragma once

#include <firebase/http_download.h>

#include <core/error.h>

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace ivra::lectures {

class PendingChunk;

// Error codes of the chunk downloads that the player tells apart.
inline const QString kUnsupportedFormat = QStringLiteral("unsupported-format");
inline const QString kHttpStatus = QStringLiteral("http-status");

// Where the lecture chunks are kept across players and runs: the user's own cache folder.
[[nodiscard]] QString defaultAudioCacheFolder();

// The downloaded chunks of one lecture player, kept in a shared cache folder. A cached file is
// used only when its sidecar (key + ".url") names the same URL, so two URLs sharing a hash
// never hand each other's audio out.
class LectureAudioCache final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMinFileBytes = 128;
    static constexpr int kIdleTimeoutMs = 20'000;

    // Fetches url into the file at path (firebase::downloadToFile's contract): the network in the
    // app, an in-process source in tests.
    using Download = std::function<QCoro::Task<Result<firebase::DownloadedFile>>(
        QUrl url, QString path, int idleTimeoutMs, const QObject *owner)>;

    LectureAudioCache(QString folder, QObject *parent, Download download = &firebase::downloadToFile);

    // The URLs whose chunk index is their position; changing them empties the memo.
    void setUrls(QStringList urls);
    [[nodiscard]] const QStringList &urls() const { return m_urls; }

    // The local file of chunk i, downloading it unless a good copy is known or cached. A second
    // request while the first downloads shares it.
    [[nodiscard]] QCoro::Task<Result<QString>> localPathForIndex(int index, bool forceRedownload = false);
    [[nodiscard]] QCoro::Task<Result<QString>> downloadAndCache(QString url, bool forceRedownload);
    // Deletes every file of the URL's key, the part file and the sidecar included.
    void deleteCachedFilesForUrl(const QString &url) const;
    // Forgets the memo (a forced reload).
    void forget();

    [[nodiscard]] const QString &folder() const { return m_folder; }
    // Downloads started over the network (or file URLs) so far.
    [[nodiscard]] int downloadCount() const { return m_downloads; }

private:
    [[nodiscard]] std::optional<QString> findCachedFile(const QString &key, const QString &url) const;
    [[nodiscard]] bool ensureFolder() const;

    QString m_folder;
    Download m_download;
    QStringList m_urls;
    QHash<int, QString> m_localPaths;
    QHash<int, std::shared_ptr<PendingChunk>> m_pending;
    int m_downloads = 0;
};

} // namespace ivra::lectures
