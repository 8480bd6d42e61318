/*
 * Keeps lecture audio on disk between the microphone and the upload. A chunk first grows block by
 * block in a .part file, is then written whole under its storage path through a .new file and a
 * rename, and leaves once it is delivered. A small marker per lecture counts the PCM bytes
 * delivered while its recording is unfinished. After a killed run sealParts() has to come before
 * paths() and unfinishedRecordings(), because those two count finished chunk files only. Folders
 * are removed as they empty, which is what lets isEmpty() look at a single folder.
 */
#include "chunk_spool.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <lectures/lectures_log.h>

#include <core/outside_file.h>
#include <core/own_file.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace ivra::lectures {

namespace {

const QString kLectures = QStringLiteral("lectures");
const QString kPart = QStringLiteral(".part");
const QString kNew = QStringLiteral(".new");
// Beside a lecture's audio folder while its recording is unfinished: the PCM bytes delivered.
const QString kRecording = QStringLiteral("recording");

constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder = kOwnerOnlyFile | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Gives a growing file the header of the audio it holds (whole frames) and its chunk name.
void seal(const QString &part, const QString &chunk)
{
    QFile file(part);
    // Rounds down to whole 16-bit frames: a file of 32045 bytes holds 32001 after the header, so
    // pcm is 32000. A missing file, or one shorter than its header, gives a negative number, which
    // the pcm < 2 test catches.
    const qint64 pcm = (file.size() - kWavHeaderBytes) & ~qint64(1);
    // The tests run in this order, so nothing is opened or changed unless the chunk is absent and
    // the length fits. The upper limit leaves room for the 36 bytes the RIFF size adds to the data
    // size in its 32-bit field. ReadWrite keeps the content and starts at position 0, so the new
    // header lands on the zero-sized one.
    if (QFileInfo::exists(chunk) || pcm < 2 || pcm > std::numeric_limits<quint32>::max() - 36
        || !file.open(QIODevice::ReadWrite) || !file.resize(kWavHeaderBytes + pcm)
        || file.write(wavHeader(quint32(pcm))) != kWavHeaderBytes) {
        file.remove();
        return;
    }
    file.close();
    // QFile::rename() does not overwrite. When it fails the part keeps its old name, so a later
    // sealing can try again.
    if (!file.rename(chunk))
        log(lcLectures(),
            QStringLiteral("Cannot seal the lecture chunk ") + part + QStringLiteral(": ") + file.errorString());
}

Error spoolError(const QString &what, const QString &why)
{
    return Error { codes::kInternal, what + QStringLiteral(": ") + why, {} };
}

// Relative to the root, as chunk paths are, so that put() can write the marker too.
QString recordingMarker(const QString &lectureId)
{
    return kLectures + u'/' + lectureId + u'/' + kRecording;
}

} // namespace

ChunkSpool::ChunkSpool(QString root)
    : m_root(std::move(root))
{
}

QString ChunkSpool::defaultRoot(const QString &uid)
{
    // An empty uid gets a folder name of its own; otherwise the root would be the folder that
    // holds the accounts.
    const QString account = uid.isEmpty() ? QStringLiteral("signed-out") : uid;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/lecture_spool/")
        + account;
}

Result<void> ChunkSpool::put(const QString &path, const QByteArray &file) const
{
    const QString target = m_root + u'/' + path;
    // Written beside and renamed over it.
    QFile out(target + kNew);
    // A short write counts as a failure, and flush() brings out errors still hidden in the buffer
    // before the rename makes the file visible.
    if (!openNew(out) || out.write(file) != file.size() || !out.flush()) {
        // Read before remove(), which resets the file's error.
        const QString why = out.errorString();
        out.remove();
        return spoolError(QStringLiteral("Cannot write ") + target, why);
    }
    out.close();
    // On POSIX systems std::rename() replaces an existing target in one step, where
    // QFile::rename() would refuse. The marker depends on this, as it is rewritten with each
    // delivery.
    if (std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        // Taken at once, since the system calls behind remove() may change errno.
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        out.remove();
        return spoolError(QStringLiteral("Cannot write ") + target, why);
    }
    return {};
}

Result<QByteArray> ChunkSpool::read(const QString &path) const
{
    Result<QByteArray> read = readOutsideFile(m_root + u'/' + path, kMaxChunkBytes);
    if (!read)
        return spoolError(QStringLiteral("Cannot read a spooled chunk"), read.error().message);
    return read;
}

void ChunkSpool::delivered(const QString &path, qint64 pcmBytes) const
{
    // In lectures/<id>/audio/chunk_000007.wav section 1 is the id.
    const QString marker = recordingMarker(path.section(u'/', 1, 1));
    // A chunk can be delivered after finishRecording(). Writing a marker for it then would make a
    // finished lecture look like a killed one.
    if (QFileInfo::exists(m_root + u'/' + marker)) {
        const Result<QByteArray> before = readOutsideFile(m_root + u'/' + marker, 32);
        // An unreadable marker counts as 0. With 960000 in the marker and a chunk of 1920000
        // bytes, 2880000 is written back.
        const qint64 bytes = (before ? before->toLongLong() : 0) + pcmBytes;
        if (const Result<void> kept = put(marker, QByteArray::number(bytes)); !kept)
            log(lcLectures(), QStringLiteral("The recorded length is not kept: ") + kept.error().message);
    }
    const QString target = m_root + u'/' + path;
    QFile::remove(target);
    prune(QFileInfo(target).absolutePath());
}

QStringList ChunkSpool::paths(const QString &lectureId) const
{
    const QString base = m_root + u'/' + kLectures + (lectureId.isEmpty() ? QString() : u'/' + lectureId);
    QStringList found;
    QDirIterator files(base, { QStringLiteral("chunk_*.wav") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        found << QDir(m_root).relativeFilePath(files.next());
    // The iterator promises no order. The numbers have leading zeros, so sorting the text also
    // sorts the chunks of a lecture by number.
    found.sort();
    return found;
}

bool ChunkSpool::isEmpty() const
{
    return QDir(m_root + u'/' + kLectures).isEmpty();
}

QString ChunkSpool::partFile(const QString &path) const
{
    return m_root + u'/' + path + kPart;
}

bool ChunkSpool::openNew(QFile &file) const
{
    return makeFolder(QFileInfo(file.fileName()).absolutePath()) && createOwnFile(file, file.fileName());
}

void ChunkSpool::sealParts(const QString &skip) const
{
    // The slash at the end keeps a skipped lecture "ab" from covering a lecture "abc" as well.
    const QString skipped = skip.isEmpty() ? QString() : lectureFolder(skip) + u'/';
    QDirIterator files(m_root + u'/' + kLectures, { QStringLiteral("chunk_*.wav") + kPart, u'*' + kNew }, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // A .new file belongs to a put() that did not reach its rename, so its target is either
        // absent or still the earlier whole file.
        if (file.endsWith(kNew))
            QFile::remove(file);
        else if (skipped.isEmpty() || !file.startsWith(skipped))
            seal(file, file.chopped(kPart.size()));
    }
}

void ChunkSpool::beginRecording(const QString &lectureId) const
{
    // A folder an older version left open to everyone is closed before more audio goes in.
    if (const QFileInfo info(m_root); info.isDir() && (info.permissions() & kOthers))
        QFile::setPermissions(m_root, kOwnerOnlyFolder);
    // The zero is written before the first delivery, so a run killed before any chunk went out is
    // found as well.
    if (const Result<void> begun = put(recordingMarker(lectureId), QByteArrayLiteral("0")); !begun)
        log(lcLectures(), QStringLiteral("The recorded length is not kept: ") + begun.error().message);
}

void ChunkSpool::finishRecording(const QString &lectureId) const
{
    // The marker goes first, because prune() stops at a folder that is not empty. Chunks still
    // waiting keep the folder in place.
    QFile::remove(m_root + u'/' + recordingMarker(lectureId));
    prune(lectureFolder(lectureId));
}

QHash<QString, qint64> ChunkSpool::unfinishedRecordings(const QString &skip) const
{
    QHash<QString, qint64> found;
    const QStringList lectures = QDir(m_root + u'/' + kLectures).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &lectureId : lectures) {
        const Result<QByteArray> delivered = readOutsideFile(m_root + u'/' + recordingMarker(lectureId), 32);
        if (lectureId == skip || !delivered)
            continue;
        qint64 bytes = delivered->toLongLong();
        for (const QString &path : paths(lectureId))
            bytes += std::max<qint64>(0, QFileInfo(m_root + u'/' + path).size() - kWavHeaderBytes);
        // With 1920000 bytes delivered and one waiting file of 960044, bytes is 2880000, and at
        // 32000 bytes a second that is 90000 ms. Multiplying before dividing keeps the fraction of
        // a second.
        found.insert(lectureId, bytes * 1000 / kLectureBytesPerSecond);
    }
    return found;
}

bool ChunkSpool::makeFolder(const QString &dir) const
{
    const QFileInfo info(dir);
    if (info.isDir())
        return true;
    // Owner-only from the accounts' folder down, made so (not restricted after); above it the
    // app's own folders.
    const QString parent = info.absolutePath();
    // Climbs from the wanted folder until one exists, then creates downwards on the way back. The
    // climb changes to mkpath() at the folder that holds the root, so folders above it get the
    // default permissions.
    const bool above = dir == QFileInfo(m_root).absolutePath() ? QDir().mkpath(parent) : makeFolder(parent);
    // mkdir() also fails when the folder has appeared meanwhile, so a second look decides.
    return above && (QDir().mkdir(dir, kOwnerOnlyFolder) || QFileInfo(dir).isDir());
}

QString ChunkSpool::lectureFolder(const QString &lectureId) const
{
    return m_root + u'/' + kLectures + u'/' + lectureId;
}

void ChunkSpool::prune(const QString &dir) const
{
    // The lectures' folder itself lacks the slash at the end and so does not match, which stops
    // the climb below it.
    const QString lectures = QDir(m_root + u'/' + kLectures).absolutePath() + u'/';
    QDir at(dir);
    while (at.absolutePath().startsWith(lectures) && at.isEmpty()) {
        const QString name = at.dirName();
        // rmdir() takes a name relative to the parent, hence the step up first. It removes empty
        // folders only, so a file that arrives in between stops the loop.
        if (!at.cdUp() || !at.rmdir(name))
            return;
    }
}

GrowingChunk::GrowingChunk(const ChunkSpool &spool, const QString &path)
    : m_file(spool.partFile(path))
{
    // The sizes stay zero until the chunk closes or the next start seals it.
    if (!spool.openNew(m_file) || m_file.write(wavHeader(0)) != kWavHeaderBytes)
        log(lcLectures(),
            QStringLiteral("Cannot grow the lecture chunk ") + m_file.fileName() + QStringLiteral(": ")
                + m_file.errorString());
}

void GrowingChunk::append(const QByteArray &block)
{
    // If the file could not be opened the recording goes on without it; the service holds the same
    // blocks in memory.
    if (!m_file.isOpen())
        return;
    m_file.write(block);
    m_unflushed += block.size();
    // With blocks of 12800 bytes the third brings the count to 38400, past 32000, and flushes. The
    // data is then with the system, which outlives the app's process but does not promise that it
    // has reached the disk.
    if (m_unflushed >= kFlushBytes) {
        m_file.flush();
        m_unflushed = 0;
    }
}

void GrowingChunk::remove()
{
    m_file.remove();
}

} // namespace ivra::lectures
