#pragma once

#include <firebase/storage.h>

#include <QPointer>
#include <QUrl>

#include <optional>

namespace ivra::firebase {

class Auth;

// File storage of the cloud backend over the storage REST protocol: requests carry the signed-in
// user's ID token, small uploads go in one multipart request and larger ones resumably in pieces.
class CloudStorage final : public Storage {
    Q_OBJECT
public:
    // Above this many bytes an upload is resumable.
    static constexpr qint64 kResumableThreshold = 5 * 1024 * 1024;
    // A resumable upload's piece; the protocol wants multiples of 256 KiB.
    static constexpr qint64 kChunkBytes = 4 * 256 * 1024;

    // emulator: the storage emulator's base URL when one is configured (or its refusal).
    CloudStorage(QString bucket, Auth *auth, std::optional<Result<QUrl>> emulator, QObject *parent = nullptr);

    // The object's address under /v0/b/<bucket>/o/, its name percent-encoded ("/" too).
    [[nodiscard]] Result<QUrl> objectUrl(const QString &name) const;
    // The address uploads go to: /v0/b/<bucket>/o?name=<name>.
    [[nodiscard]] Result<QUrl> uploadUrl(const QString &name) const;
    // One page of the objects under folder: /v0/b/<bucket>/o?prefix=<folder>/.
    [[nodiscard]] Result<QUrl> listUrl(const QString &folder, const QString &pageToken) const;
    [[nodiscard]] Auth *auth() const { return m_auth; }

    [[nodiscard]] QCoro::Task<Result<void>> removeFolder(const QString &folder) override;

protected:
    [[nodiscard]] UploadTask startUpload(const QString &name, QByteArray data, SettableMetadata metadata) override;
    [[nodiscard]] QCoro::Task<Result<QString>> downloadUrl(const QString &name) override;
    [[nodiscard]] QCoro::Task<Result<QByteArray>> data(const QString &name, qint64 maxSize) override;
    [[nodiscard]] QCoro::Task<Result<FullMetadata>> metadata(const QString &name) override;
    [[nodiscard]] QCoro::Task<Result<void>> remove(const QString &name) override;

private:
    [[nodiscard]] Result<QUrl> bucketUrl() const;

    QPointer<Auth> m_auth;
    std::optional<Result<QUrl>> m_emulator;
};

} // namespace ivra::firebase
