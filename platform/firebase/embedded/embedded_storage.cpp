/*
 * Stores objects as files under a root folder and their metadata as rows in an index, and treats
 * an object as present only when both exist. Uploads run as a coroutine that writes in steps on
 * the event loop, commits the file, then records the row, reporting through a state shared with
 * the returned task. The other operations finish at once and hand back ready tasks. Names become
 * paths in objectFilePath, which also passes on the error of an index that failed to open.
 */
#include "embedded_storage.h"

#include <firebase/ready_task.h>

#include <core/clock.h>
#include <core/outside_file.h>
#include <core/resume_later.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <firebase/firebase_log.h>

namespace ivra::firebase {

namespace {

// Bytes written between two progress events, at least; large uploads report about four times.
constexpr qint64 kMinProgressStep = 256 * 1024;
// Used as the divisor for the step, so it bounds the number of writes for any size.
constexpr int kProgressEvents = 4;

Error unknownError(const QString &message)
{
    return Error { QStringLiteral("unknown"), message, {} };
}

// Arguments are taken by value because they must live in the coroutine frame across the waits.
// Every outcome, including a bad path, is delivered through state->finish.
QCoro::Task<> runUpload(QPointer<EmbeddedStorage> storage, Result<QString> path, QByteArray data,
    std::function<Result<FullMetadata>()> record, std::shared_ptr<UploadTask::State> state)
{
    // Lets startUpload return its task to the caller before the first event or error is produced.
    co_await NextEventLoopTurn {};
    if (!storage)
        co_return state->finish(Result<TaskSnapshot>(storageClosedError()));
    if (!path)
        co_return state->finish(Result<TaskSnapshot>(path.error()));
    if (!QDir().mkpath(QFileInfo(*path).absolutePath()))
        co_return state->finish(
            Result<TaskSnapshot>(unknownError(QStringLiteral("Cannot create the folder of the object."))));
    // QSaveFile writes to a temporary file and replaces the target on commit, so an existing
    // object keeps its old content until then.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        co_return state->finish(Result<TaskSnapshot>(unknownError(file.errorString())));

    const qint64 total = data.size();
    // Rounding up keeps it to four writes: 2,000,001 bytes give a step of 500,001, where rounding
    // down would leave a fifth write of one byte. At 300 KiB the minimum applies, giving writes of
    // 256 and 44 KiB.
    const qint64 step = qMax(kMinProgressStep, (total + kProgressEvents - 1) / kProgressEvents);
    qint64 written = 0;
    // The exit test comes after the write, so an empty object still passes once with n = 0 and
    // reports one event.
    while (true) {
        const qint64 n = qMin(step, total - written);
        if (file.write(data.constData() + written, n) != n)
            co_return state->finish(Result<TaskSnapshot>(unknownError(file.errorString())));
        written += n;
        state->snapshot.bytesTransferred = written;
        state->events.add(state->snapshot);
        if (written >= total)
            break;
        // Gives the event loop a turn between steps; the storage may be destroyed meanwhile, hence
        // the test that follows.
        co_await NextEventLoopTurn {};
        if (!storage)
            co_return state->finish(Result<TaskSnapshot>(storageClosedError())); // the unfinished file is discarded
    }
    if (!file.commit())
        co_return state->finish(Result<TaskSnapshot>(unknownError(file.errorString())));
    // Recorded only after the commit, so a failed write leaves no new row behind.
    auto metadata = record();
    if (!metadata)
        co_return state->finish(Result<TaskSnapshot>(metadata.error()));
    TaskSnapshot done = state->snapshot;
    done.state = TaskState::success;
    done.metadata = *metadata;
    state->finish(done);
}

} // namespace

// m_index must stay declared before m_openResult, whose initialiser opens it. The root is cleaned
// because later checks compare it as a text prefix with cleaned paths.
EmbeddedStorage::EmbeddedStorage(const QString &projectDir, QString bucket, QObject *parent)
    : Storage(std::move(bucket), parent)
    , m_root(QDir::cleanPath(projectDir + QStringLiteral("/storage")))
    , m_index(indexPathIn(projectDir))
    , m_openResult(m_index.open())
{
    if (!m_openResult)
        log(lcFirebase(), QStringLiteral("Storage index could not be opened: ") + m_openResult.error().message);
}

QString EmbeddedStorage::indexPathIn(const QString &projectDir)
{
    return projectDir + QStringLiteral("/storage.sqlite");
}

Result<QString> EmbeddedStorage::objectFilePath(const QString &name) const
{
    if (!m_openResult)
        return m_openResult.error();
    // Names are normalised already; this is the last guard that nothing lands outside the root.
    const QString path = QDir::cleanPath(m_root + u'/' + name);
    // The slash matters: with root /p/storage the name ../storage2/x becomes /p/storage2/x, which
    // a bare prefix test would accept. An empty name cleans to the root itself and is refused as
    // well.
    if (!path.startsWith(m_root + u'/'))
        return Error { QStringLiteral("invalid-argument"), QStringLiteral("The object name leaves the storage folder."),
            {} };
    return path;
}

Result<FullMetadata> EmbeddedStorage::storedMetadata(const QString &name) const
{
    const auto path = objectFilePath(name);
    if (!path)
        return path.error();
    auto found = m_index.find(name);
    if (!found)
        return found.error();
    // A row without its file, or a file without its row, counts as not found.
    if (!*found || !QFileInfo::exists(*path))
        return objectNotFoundError(name);
    FullMetadata metadata = **found;
    metadata.bucket = bucket();
    return metadata;
}

// Builds the row from the uploaded bytes, so size and hash describe exactly that data. Uploading
// to an existing name sets both times anew, the creation time included.
Result<FullMetadata> EmbeddedStorage::recordObject(
    const QString &name, const SettableMetadata &settable, const QByteArray &data) const
{
    FullMetadata metadata;
    metadata.bucket = bucket();
    metadata.fullPath = name;
    // The part after the last slash: a/b/c.png gives c.png.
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

UploadTask EmbeddedStorage::startUpload(const QString &name, QByteArray data, SettableMetadata metadata)
{
    auto state = std::make_shared<UploadTask::State>();
    state->snapshot.totalBytes = data.size();
    QPointer<EmbeddedStorage> self(this);
    // Shares the buffer with data rather than copying the bytes, and must be taken before data is
    // moved into the upload.
    const QByteArray kept = data;
    auto record = [self, name, metadata, kept]() -> Result<FullMetadata> {
        if (!self)
            return storageClosedError();
        return self->recordObject(name, metadata, kept);
    };
    // The returned task is dropped; the coroutine carries on by itself and reaches the caller
    // through the shared state.
    runUpload(self, objectFilePath(name), std::move(data), std::move(record), state);
    return UploadTask(state);
}

QCoro::Task<Result<QString>> EmbeddedStorage::downloadUrl(const QString &name)
{
    if (auto found = storedMetadata(name); !found)
        return readyTask(Result<QString>(found.error()));
    const auto path = objectFilePath(name);
    // Full encoding makes the result valid as plain URL text, with a space written as %20.
    return readyTask(path ? Result<QString>(QUrl::fromLocalFile(*path).toString(QUrl::FullyEncoded))
                          : Result<QString>(path.error()));
}

QCoro::Task<Result<QByteArray>> EmbeddedStorage::data(const QString &name, qint64 maxSize)
{
    if (auto found = storedMetadata(name); !found)
        return readyTask(Result<QByteArray>(found.error()));
    // Dereferenced without a check because storedMetadata has just succeeded with the same path.
    const QString path = *objectFilePath(name);
    // Refuses by size before anything is read; an object of exactly maxSize bytes is allowed.
    if (const qint64 size = QFileInfo(path).size(); size > maxSize)
        return readyTask(Result<QByteArray>(Error { QStringLiteral("out-of-range"),
            QStringLiteral("The object is %1 bytes, more than the allowed %2.").arg(size).arg(maxSize), {} }));
    Result<QByteArray> read = readOutsideFile(path, maxSize);
    if (!read)
        return readyTask(Result<QByteArray>(unknownError(read.error().message)));
    return readyTask(std::move(read));
}

QCoro::Task<Result<FullMetadata>> EmbeddedStorage::metadata(const QString &name)
{
    return readyTask(storedMetadata(name));
}

QCoro::Task<Result<void>> EmbeddedStorage::remove(const QString &name)
{
    if (auto found = storedMetadata(name); !found)
        return readyTask(Result<void>(found.error()));
    // The file goes first. If that fails the row stays and the object is still found; if the row's
    // removal fails, the missing file already makes it not found.
    if (!QFile::remove(*objectFilePath(name)))
        return readyTask(Result<void>(unknownError(QStringLiteral("The object's file could not be removed."))));
    return readyTask(m_index.remove(name));
}

QCoro::Task<Result<void>> EmbeddedStorage::removeFolder(const QString &folder)
{
    const QString root = QDir::cleanPath(m_root);
    const QString path = QDir::cleanPath(root + u'/' + folder);
    // A folder such as "." cleans to the root itself and is refused, so the whole storage cannot
    // be removed this way.
    if (folder.isEmpty() || !path.startsWith(root + u'/'))
        return readyTask(
            Result<void>(Error { QStringLiteral("invalid-argument"), QStringLiteral("Not a stored folder."), {} }));
    // A folder missing on disk is no error; its rows are still removed below.
    if (QFileInfo::exists(path) && !QDir(path).removeRecursively())
        return readyTask(Result<void>(unknownError(QStringLiteral("The folder's files could not be removed."))));
    // Passes the cleaned name relative to the root: with root /p/storage, a//b/ becomes a/b.
    return readyTask(m_index.removeUnder(path.mid(root.size() + 1)));
}

Result<void> EmbeddedStorage::compact() const
{
    if (!m_openResult)
        return m_openResult.error();
    return m_index.compact();
}

} // namespace ivra::firebase
