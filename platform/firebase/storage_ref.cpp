#include "storage_ref.h"

#include "ready_task.h"
#include "storage.h"

#include <QFile>
#include <QUrl>

namespace ivra::firebase {

namespace {
Error storageMissing()
{
    return Error { QStringLiteral("no-app"), QStringLiteral("The storage service is not running."), {} };
}
} // namespace

UploadTask StorageRef::putData(QByteArray data, SettableMetadata metadata) const
{
    if (m_storage && m_name)
        return m_storage->startUpload(*m_name, std::move(data), std::move(metadata));
    return UploadTask::failed(data.size(), m_name ? storageMissing() : m_name.error());
}

QCoro::Task<Result<QString>> StorageRef::getDownloadURL() const
{
    if (!m_name)
        return readyTask(Result<QString>(m_name.error()));
    if (!m_storage)
        return readyTask(Result<QString>(storageMissing()));
    if (auto found = m_storage->metadata(*m_name); !found)
        return readyTask(Result<QString>(found.error()));
    const auto path = m_storage->objectFilePath(*m_name);
    return readyTask(path ? Result<QString>(QUrl::fromLocalFile(*path).toString(QUrl::FullyEncoded))
                          : Result<QString>(path.error()));
}

QCoro::Task<Result<QByteArray>> StorageRef::getData(qint64 maxSize) const
{
    if (!m_name)
        return readyTask(Result<QByteArray>(m_name.error()));
    if (!m_storage)
        return readyTask(Result<QByteArray>(storageMissing()));
    const auto found = m_storage->metadata(*m_name);
    if (!found)
        return readyTask(Result<QByteArray>(found.error()));
    QFile file(*m_storage->objectFilePath(*m_name));
    if (file.size() > maxSize)
        return readyTask(Result<QByteArray>(Error { QStringLiteral("out-of-range"),
            QStringLiteral("The object is %1 bytes, more than the allowed %2.").arg(file.size()).arg(maxSize), {} }));
    if (!file.open(QIODevice::ReadOnly))
        return readyTask(Result<QByteArray>(Error { QStringLiteral("unknown"), file.errorString(), {} }));
    return readyTask(Result<QByteArray>(file.readAll()));
}

QCoro::Task<Result<FullMetadata>> StorageRef::getMetadata() const
{
    if (!m_name)
        return readyTask(Result<FullMetadata>(m_name.error()));
    if (!m_storage)
        return readyTask(Result<FullMetadata>(storageMissing()));
    return readyTask(m_storage->metadata(*m_name));
}

} // namespace ivra::firebase
