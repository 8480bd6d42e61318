#pragma once

#include "storage_ref.h"

#include <core/error.h>

#include <QObject>

#include <qcoro/qcorotask.h>

namespace ivra::firebase {

// File storage as the app sees it; the embedded and the cloud backend implement it. Object
// names reach an implementation in their normal form (see normalizeObjectName).
class Storage : public QObject {
    Q_OBJECT
public:
    Storage(QString bucket, QObject *parent = nullptr);

    // The default app's storage.
    [[nodiscard]] static Storage &instance();

    [[nodiscard]] StorageRef ref(const QString &path);
    [[nodiscard]] const QString &bucket() const { return m_bucket; }
    // Removes every object whose name lies under folder (a normal object name, no slash at its
    // ends); nothing there is not an error.
    [[nodiscard]] virtual QCoro::Task<Result<void>> removeFolder(const QString &folder) = 0;

protected:
    friend class StorageRef;

    [[nodiscard]] virtual UploadTask startUpload(const QString &name, QByteArray data, SettableMetadata metadata) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QString>> downloadUrl(const QString &name) = 0;
    // "out-of-range" when the object is larger than maxSize.
    [[nodiscard]] virtual QCoro::Task<Result<QByteArray>> data(const QString &name, qint64 maxSize) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<FullMetadata>> metadata(const QString &name) = 0;
    // "object-not-found" when there is nothing to delete.
    [[nodiscard]] virtual QCoro::Task<Result<void>> remove(const QString &name) = 0;

private:
    QString m_bucket;
};

[[nodiscard]] Error objectNotFoundError(const QString &name);
// The storage service was closed before the operation finished.
[[nodiscard]] Error storageClosedError();

} // namespace ivra::firebase
