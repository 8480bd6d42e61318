#pragma once

#include "storage_index.h"

#include <firebase/storage.h>

namespace ivra::firebase {

// File storage of the embedded backend: objects are files under <project>/storage/, their
// metadata rows in <project>/storage.sqlite.
class EmbeddedStorage final : public Storage {
    Q_OBJECT
public:
    EmbeddedStorage(const QString &projectDir, QString bucket, QObject *parent = nullptr);

    [[nodiscard]] const QString &rootPath() const { return m_root; }
    // The metadata index of the project in projectDir.
    [[nodiscard]] static QString indexPathIn(const QString &projectDir);

    [[nodiscard]] QCoro::Task<Result<void>> removeFolder(const QString &folder) override;
    // Leaves nothing of removed objects' names and metadata in the index file.
    [[nodiscard]] Result<void> compact() const;

protected:
    [[nodiscard]] UploadTask startUpload(const QString &name, QByteArray data, SettableMetadata metadata) override;
    [[nodiscard]] QCoro::Task<Result<QString>> downloadUrl(const QString &name) override;
    [[nodiscard]] QCoro::Task<Result<QByteArray>> data(const QString &name, qint64 maxSize) override;
    [[nodiscard]] QCoro::Task<Result<FullMetadata>> metadata(const QString &name) override;
    [[nodiscard]] QCoro::Task<Result<void>> remove(const QString &name) override;

private:
    [[nodiscard]] Result<QString> objectFilePath(const QString &name) const;
    [[nodiscard]] Result<FullMetadata> storedMetadata(const QString &name) const;
    [[nodiscard]] Result<FullMetadata> recordObject(
        const QString &name, const SettableMetadata &settable, const QByteArray &data) const;

    QString m_root;
    StorageIndex m_index;
    Result<void> m_openResult;
};

} // namespace ivra::firebase
