#pragma once

#include "storage_index.h"
#include "storage_ref.h"

#include <core/error.h>

#include <QObject>

namespace ivra::firebase {

// File storage of the embedded backend: objects are files under <project>/storage/, their
// metadata rows in <project>/storage.sqlite.
class Storage final : public QObject {
    Q_OBJECT
public:
    Storage(const QString &projectDir, QString bucket, QObject *parent = nullptr);

    // The default app's storage.
    [[nodiscard]] static Storage &instance();
    // The metadata index of the project in projectDir.
    [[nodiscard]] static QString indexPathIn(const QString &projectDir);

    [[nodiscard]] StorageRef ref(const QString &path);
    [[nodiscard]] const QString &rootPath() const { return m_root; }
    [[nodiscard]] const QString &bucket() const { return m_bucket; }

private:
    friend class StorageRef;

    [[nodiscard]] UploadTask startUpload(const QString &name, QByteArray data, SettableMetadata metadata);
    [[nodiscard]] Result<QString> objectFilePath(const QString &name) const;
    [[nodiscard]] Result<FullMetadata> metadata(const QString &name) const;
    [[nodiscard]] Result<FullMetadata> recordObject(
        const QString &name, const SettableMetadata &settable, const QByteArray &data) const;

    QString m_root;
    QString m_bucket;
    StorageIndex m_index;
    Result<void> m_openResult;
};

} // namespace ivra::firebase
