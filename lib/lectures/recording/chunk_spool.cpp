/*
 * Keeps chunk files under one root folder, using the storage path as the relative path. The same
 * string therefore addresses a chunk in put(), read() and remove(), and paths() returns strings in
 * that form. The object holds only the root; the disk is the real state, so a new spool on the
 * same root finds what an earlier one left.
 */
#include "chunk_spool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace ivra::lectures {

namespace {

const QString kLectures = QStringLiteral("lectures");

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
    // An empty uid would leave the path at the parent folder of all accounts, so it gets a folder
    // name of its own.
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
    // The order matters: commit() replaces the target only after the write has taken the full
    // size. A failure before that leaves an earlier file at the target as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit())
        return spoolError(QStringLiteral("Cannot write ") + target, out.errorString());
    return {};
}

Result<QByteArray> ChunkSpool::read(const QString &path) const
{
    QFile in(m_root + u'/' + path);
    if (!in.open(QIODevice::ReadOnly))
        return spoolError(QStringLiteral("Cannot read ") + in.fileName(), in.errorString());
    return in.readAll();
}

void ChunkSpool::remove(const QString &path) const
{
    const QString target = m_root + u'/' + path;
    QFile::remove(target);
    // The lecture's folders go with its last chunk.
    QDir dir = QFileInfo(target).dir();
    // For lectures/L1/audio/chunk_1.wav this removes audio, then L1. It stops early at a folder
    // that still has entries, and at the lectures folder itself.
    for (int level = 0; level < 2 && dir.isEmpty() && dir.dirName() != kLectures; ++level) {
        const QString name = dir.dirName();
        // The name is taken before moving up, because rmdir() deletes a child of the directory it
        // is called on.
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
    // The iterator guarantees no order. The sort compares text, so chunk order relies on numbers
    // of equal width in the file names.
    found.sort();
    return found;
}

} // namespace ivra::lectures
