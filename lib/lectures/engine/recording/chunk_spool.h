#pragma once

#include "lecture_chunk.h"

#include <core/error.h>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

namespace ivra::lectures {

// Lecture chunk files kept on disk from the moment a chunk closes until its URL is in the lecture
// document, under the chunk's storage path. Nothing is lost to a network gap or a killed app, and
// a chunk leaves as soon as it is delivered, so the folder never grows without bound. It holds a
// student's voice: its folders and files are the owner's alone from the moment they are made.
class ChunkSpool {
public:
    // Several times a chunk's minute of audio: what is larger was not written by the recorder.
    static constexpr qint64 kMaxChunkBytes = 16 * 1024 * 1024;

    explicit ChunkSpool(QString root);

    // The account's folder in the user's data directory.
    [[nodiscard]] static QString defaultRoot(const QString &uid);

    [[nodiscard]] const QString &root() const { return m_root; }
    // Written whole or not at all, so a kill mid-write leaves no torn chunk.
    [[nodiscard]] Result<void> put(const QString &path, const QByteArray &file) const;
    [[nodiscard]] Result<QByteArray> read(const QString &path) const;
    // The chunk's URL is in its lecture: it leaves, and its pcmBytes count toward the length of
    // its lecture while that recording is unfinished.
    void delivered(const QString &path, qint64 pcmBytes) const;
    // The spooled chunks' storage paths in chunk order, of one lecture or (empty id) of all.
    [[nodiscard]] QStringList paths(const QString &lectureId = {}) const;
    // Nothing waits: no chunk, no growing file, no unfinished recording.
    [[nodiscard]] bool isEmpty() const;

    // The file a chunk grows in while it is recorded: the path with ".part" added.
    [[nodiscard]] QString partFile(const QString &path) const;
    // Opens file as a new file of the spool, owner-only from its creation, with its folders;
    // whatever was at its path goes first.
    [[nodiscard]] bool openNew(QFile &file) const;
    // Turns the growing files a killed run left (except those of lecture skip) into chunks: the
    // header gets the sizes of the audio that reached the disk. A chunk also spooled whole, or
    // one without audio, just loses its growing file; a copy cut short by the kill goes.
    void sealParts(const QString &skip = {}) const;

    // A recording of the lecture runs: until it is finished, the spool counts the audio it
    // delivered, so a run killed before its stop leaves the lecture's whole length behind.
    void beginRecording(const QString &lectureId) const;
    void finishRecording(const QString &lectureId) const;
    // The recordings a killed run left unfinished (all but skip's), each with the milliseconds of
    // audio it recorded: what was delivered and what still waits here. Seal the parts first.
    [[nodiscard]] QHash<QString, qint64> unfinishedRecordings(const QString &skip = {}) const;

private:
    [[nodiscard]] bool makeFolder(const QString &dir) const;
    [[nodiscard]] QString lectureFolder(const QString &lectureId) const;
    // Removes dir and its parents while they are empty, up to the lectures' folder.
    void prune(const QString &dir) const;

    QString m_root;
};

// The chunk being recorded, appended to its growing file as the audio arrives and handed to the
// system at least every second, so a killed app loses little more than that.
class GrowingChunk {
public:
    static constexpr qint64 kFlushBytes = kLectureBytesPerSecond; // a second of audio

    GrowingChunk(const ChunkSpool &spool, const QString &path);
    void append(const QByteArray &block);
    // The chunk was spooled whole: its growing file goes.
    void remove();

private:
    QFile m_file;
    qint64 m_unflushed = 0;
};

} // namespace ivra::lectures
