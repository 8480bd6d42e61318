#include "chunk_spool.h"

#include "lecture_chunk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <lectures/lectures_log.h>

#include <core/outside_file.h>

#include <limits>

namespace ivra::lectures {

namespace {

const QString kLectures = QStringLiteral("lectures");
const QString kPart = QStringLiteral(".part");

// Gives a growing file the header of the audio it holds (whole frames) and its chunk name.
void seal(const QString &part, const QString &chunk)
{
    QFile file(part);
    const qint64 pcm = (file.size() - kWavHeaderBytes) & ~qint64(1);
    if (QFileInfo::exists(chunk) || pcm < 2 || pcm > std::numeric_limits<quint32>::max() - 36
        || !file.open(QIODevice::ReadWrite) || !file.resize(kWavHeaderBytes + pcm)
        || file.write(wavHeader(quint32(pcm))) != kWavHeaderBytes) {
        file.remove();
        return;
    }
    file.close();
    if (!file.rename(chunk))
        log(lcLectures(),
            QStringLiteral("Cannot seal the lecture chunk ") + part + QStringLiteral(": ") + file.errorString());
}

Error spoolError(const QString &what, const QString &why)
{
    return Error { codes::kInternal, what + QStringLiteral(": ") + why, {} };
}

} // namespace

ChunkSpool::ChunkSpool(QString root)
    : m_root(std::move(root))
{
}

QString ChunkSpool::defaultRoot(const QString &uid)
{
    const QString account = uid.isEmpty() ? QStringLiteral("signed-out") : uid;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/lecture_spool/")
        + account;
}

Result<void> ChunkSpool::put(const QString &path, const QByteArray &file) const
{
    const QString target = m_root + u'/' + path;
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return spoolError(QStringLiteral("Cannot create the folder of ") + target, QStringLiteral("mkpath failed"));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit())
        return spoolError(QStringLiteral("Cannot write ") + target, out.errorString());
    return {};
}

Result<QByteArray> ChunkSpool::read(const QString &path) const
{
    Result<QByteArray> read = readOutsideFile(m_root + u'/' + path, kMaxChunkBytes);
    if (!read)
        return spoolError(QStringLiteral("Cannot read a spooled chunk"), read.error().message);
    return read;
}

void ChunkSpool::remove(const QString &path) const
{
    const QString target = m_root + u'/' + path;
    QFile::remove(target);
    // The lecture's folders go with its last chunk.
    QDir dir = QFileInfo(target).dir();
    for (int level = 0; level < 2 && dir.isEmpty() && dir.dirName() != kLectures; ++level) {
        const QString name = dir.dirName();
        dir.cdUp();
        dir.rmdir(name);
    }
}

QStringList ChunkSpool::paths(const QString &lectureId) const
{
    const QString base = m_root + u'/' + kLectures + (lectureId.isEmpty() ? QString() : u'/' + lectureId);
    QStringList found;
    QDirIterator files(base, { QStringLiteral("chunk_*.wav") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        found << QDir(m_root).relativeFilePath(files.next());
    found.sort();
    return found;
}

QString ChunkSpool::partFile(const QString &path) const
{
    return m_root + u'/' + path + kPart;
}

void ChunkSpool::sealParts(const QString &skip) const
{
    const QString skipped = skip.isEmpty() ? QString() : m_root + u'/' + kLectures + u'/' + skip + u'/';
    QDirIterator files(m_root + u'/' + kLectures, { QStringLiteral("chunk_*.wav") + kPart }, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString part = files.next();
        if (skipped.isEmpty() || !part.startsWith(skipped))
            seal(part, part.chopped(kPart.size()));
    }
}

GrowingChunk::GrowingChunk(const ChunkSpool &spool, const QString &path)
    : m_file(spool.partFile(path))
{
    // The sizes stay zero until the chunk closes or the next start seals it.
    if (!QDir().mkpath(QFileInfo(m_file).absolutePath()) || !m_file.open(QIODevice::WriteOnly)
        || m_file.write(wavHeader(0)) != kWavHeaderBytes)
        log(lcLectures(),
            QStringLiteral("Cannot grow the lecture chunk ") + m_file.fileName() + QStringLiteral(": ")
                + m_file.errorString());
}

void GrowingChunk::append(const QByteArray &block)
{
    if (!m_file.isOpen())
        return;
    m_file.write(block);
    m_unflushed += block.size();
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
