#include "storage.h"

#include "firebase_app.h"
#include "object_name.h"

#include <core/clock.h>
#include <core/log.h>
#include <core/resume_later.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <coroutine>

namespace ivra::firebase {

namespace {

// Bytes written between two progress events, at least; large uploads report about four times.
constexpr qint64 kMinProgressStep = 256 * 1024;
constexpr int kProgressEvents = 4;

// Resumes the coroutine from the event loop, letting listeners attach and events flow.
struct NextEventLoopTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const { resumeLater(handle); }
    void await_resume() const noexcept { }
};

Error unknownError(const QString &message)
{
    return Error { QStringLiteral("unknown"), message, {} };
}

Error storageGone()
{
    return Error { QStringLiteral("cancelled"), QStringLiteral("The storage service was closed."), {} };
}

QCoro::Task<> runUpload(QPointer<Storage> storage, Result<QString> path, QByteArray data,
    std::function<Result<FullMetadata>()> record, std::shared_ptr<UploadTask::State> state)
{
    co_await NextEventLoopTurn {};
    if (!storage)
        co_return state->finish(Result<TaskSnapshot>(storageGone()));
    if (!path)
        co_return state->finish(Result<TaskSnapshot>(path.error()));
    if (!QDir().mkpath(QFileInfo(*path).absolutePath()))
        co_return state->finish(
            Result<TaskSnapshot>(unknownError(QStringLiteral("Cannot create the folder of the object."))));
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        co_return state->finish(Result<TaskSnapshot>(unknownError(file.errorString())));

    const qint64 total = data.size();
    const qint64 step = qMax(kMinProgressStep, (total + kProgressEvents - 1) / kProgressEvents);
    qint64 written = 0;
    while (true) {
        const qint64 n = qMin(step, total - written);
        if (file.write(data.constData() + written, n) != n)
            co_return state->finish(Result<TaskSnapshot>(unknownError(file.errorString())));
        written += n;
        state->snapshot.bytesTransferred = written;
        state->events.add(state->snapshot);
        if (written >= total)
            break;
        co_await NextEventLoopTurn {};
        if (!storage)
            co_return state->finish(Result<TaskSnapshot>(storageGone())); // the unfinished file is discarded
    }
    if (!file.commit())
        co_return state->finish(Result<TaskSnapshot>(unknownError(file.errorString())));
    auto metadata = record();
    if (!metadata)
        co_return state->finish(Result<TaskSnapshot>(metadata.error()));
    TaskSnapshot done = state->snapshot;
    done.state = TaskState::success;
    done.metadata = *metadata;
    state->finish(done);
}

} // namespace

Storage::Storage(const QString &projectDir, QString bucket, QObject *parent)
    : QObject(parent)
    , m_root(QDir::cleanPath(projectDir + QStringLiteral("/storage")))
    , m_bucket(std::move(bucket))
    , m_index(indexPathIn(projectDir))
    , m_openResult(m_index.open())
{
    if (!m_openResult)
        log(QStringLiteral("Storage index could not be opened: ") + m_openResult.error().message);
}

QString Storage::indexPathIn(const QString &projectDir)
{
    return projectDir + QStringLiteral("/storage.sqlite");
}

Storage &Storage::instance()
{
    return FirebaseApp::instance().storage();
}

StorageRef Storage::ref(const QString &path)
{
    return StorageRef(this, normalizeObjectName(path));
}

Result<QString> Storage::objectFilePath(const QString &name) const
{
    if (!m_openResult)
        return m_openResult.error();
    // Names are normalised already; this is the last guard that nothing lands outside the root.
    const QString path = QDir::cleanPath(m_root + u'/' + name);
    if (!path.startsWith(m_root + u'/'))
        return Error { QStringLiteral("invalid-argument"), QStringLiteral("The object name leaves the storage folder."),
            {} };
    return path;
}

Result<FullMetadata> Storage::metadata(const QString &name) const
{
    const auto path = objectFilePath(name);
    if (!path)
        return path.error();
    auto found = m_index.find(name);
    if (!found)
        return found.error();
    if (!*found || !QFileInfo::exists(*path))
        return Error { QStringLiteral("object-not-found"), QStringLiteral("No object exists at \"%1\".").arg(name),
            {} };
    FullMetadata metadata = **found;
    metadata.bucket = m_bucket;
    return metadata;
}

Result<FullMetadata> Storage::recordObject(
    const QString &name, const SettableMetadata &settable, const QByteArray &data) const
{
    FullMetadata metadata;
    metadata.bucket = m_bucket;
    metadata.fullPath = name;
    metadata.name = name.section(u'/', -1);
    metadata.size = data.size();
    metadata.contentType = settable.contentType;
    metadata.customMetadata = settable.customMetadata;
    metadata.timeCreated = metadata.updated = Timestamp { clock().nowMicros() };
    metadata.md5Hash = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toBase64());
    if (auto stored = m_index.put(metadata); !stored)
        return stored.error();
    return metadata;
}

UploadTask Storage::startUpload(const QString &name, QByteArray data, SettableMetadata metadata)
{
    auto state = std::make_shared<UploadTask::State>();
    state->snapshot.totalBytes = data.size();
    QPointer<Storage> self(this);
    const QByteArray kept = data;
    auto record = [self, name, metadata, kept]() -> Result<FullMetadata> {
        if (!self)
            return storageGone();
        return self->recordObject(name, metadata, kept);
    };
    runUpload(self, objectFilePath(name), std::move(data), std::move(record), state);
    return UploadTask(state);
}

} // namespace ivra::firebase
