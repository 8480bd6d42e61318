#pragma once

#include "storage_metadata.h"
#include "upload_task.h"

#include <core/error.h>

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::firebase {

class Storage;

// The address of one stored object. A name that was refused makes every operation fail with
// the refusal ("invalid-argument").
class StorageRef {
public:
    static constexpr qint64 kDefaultMaxDownloadSize = 10 * 1024 * 1024;

    [[nodiscard]] QString fullPath() const { return m_name ? *m_name : QString(); }
    [[nodiscard]] QString name() const { return fullPath().section(u'/', -1); }

    [[nodiscard]] UploadTask putData(QByteArray data, SettableMetadata metadata = {}) const;
    // A URL that reads the stored bytes (file:// on the embedded backend; on the cloud one an
    // https:// URL carrying the object's download token).
    [[nodiscard]] QCoro::Task<Result<QString>> getDownloadURL() const;
    // The bytes; "out-of-range" when the object is larger than maxSize.
    [[nodiscard]] QCoro::Task<Result<QByteArray>> getData(qint64 maxSize = kDefaultMaxDownloadSize) const;
    [[nodiscard]] QCoro::Task<Result<FullMetadata>> getMetadata() const;
    // Removes the object; "object-not-found" when there is none.
    [[nodiscard]] QCoro::Task<Result<void>> deleteObject() const;

private:
    friend class Storage;
    StorageRef(Storage *storage, Result<QString> name)
        : m_storage(storage)
        , m_name(std::move(name))
    {
    }

    QPointer<Storage> m_storage;
    Result<QString> m_name;
};

} // namespace ivra::firebase
