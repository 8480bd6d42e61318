/*
 * Passes each operation on an object address to the storage service, provided the name was
 * accepted and the service still exists. The methods that return a QCoro task share one check,
 * which yields a finished failure or nothing. Uploads check for themselves, since they answer with
 * an UploadTask.
 */
#include "storage_ref.h"

#include "ready_task.h"
#include "storage.h"

namespace ivra::firebase {

namespace {

Error storageMissing()
{
    return Error { QStringLiteral("no-app"), QStringLiteral("The storage service is not running."), {} };
}

// The refusal of the name or of a closed service, when there is one.
template <typename T> std::optional<QCoro::Task<Result<T>>> refused(const Result<QString> &name, bool running)
{
    // The name comes first, so a bad name on a closed service reports the name's error.
    if (!name)
        return readyTask(Result<T>(name.error()));
    if (!running)
        return readyTask(Result<T>(storageMissing()));
    return std::nullopt;
}

} // namespace

UploadTask StorageRef::putData(QByteArray data, SettableMetadata metadata) const
{
    // m_storage is a QPointer and turns null when the service is destroyed, so a StorageRef may
    // outlive it.
    if (m_storage && m_name)
        return m_storage->startUpload(*m_name, std::move(data), std::move(metadata));
    return UploadTask::failed(data.size(), m_name ? storageMissing() : m_name.error());
}

QCoro::Task<Result<QString>> StorageRef::getDownloadURL() const
{
    // A task can't be copied, hence the move out of the optional.
    if (auto refusal = refused<QString>(m_name, bool(m_storage)))
        return std::move(*refusal);
    return m_storage->downloadUrl(*m_name);
}

QCoro::Task<Result<QByteArray>> StorageRef::getData(qint64 maxSize) const
{
    if (auto refusal = refused<QByteArray>(m_name, bool(m_storage)))
        return std::move(*refusal);
    return m_storage->data(*m_name, maxSize);
}

QCoro::Task<Result<FullMetadata>> StorageRef::getMetadata() const
{
    if (auto refusal = refused<FullMetadata>(m_name, bool(m_storage)))
        return std::move(*refusal);
    return m_storage->metadata(*m_name);
}

QCoro::Task<Result<void>> StorageRef::deleteObject() const
{
    if (auto refusal = refused<void>(m_name, bool(m_storage)))
        return std::move(*refusal);
    return m_storage->remove(*m_name);
}

} // namespace ivra::firebase
