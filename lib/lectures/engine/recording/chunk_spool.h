#pragma once

#include <core/error.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace ivra::lectures {

// Lecture chunk files kept on disk from the moment a chunk closes until its URL is in the lecture
// document, under the chunk's storage path. Nothing is lost to a network gap or a killed app, and
// a chunk leaves as soon as it is delivered, so the folder never grows without bound.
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
    void remove(const QString &path) const;
    // The spooled chunks' storage paths in chunk order, of one lecture or (empty id) of all.
    [[nodiscard]] QStringList paths(const QString &lectureId = {}) const;

    // The file a chunk grows in while it is recorded: the path with ".part" added.
    [[nodiscard]] QString partFile(const QString &path) const;
    // Turns the growing files a killed run left (except those of lecture skip) into chunks: the
    // header gets the sizes of the audio that reached the disk. A chunk also spooled whole, or
    // one without audio, just loses its growing file.
    void sealParts(const QString &skip = {}) const;

private:
    QString m_root;
};

// The chunk being recorded, appended to its growing file as the audio arrives and handed to the
// system at least every second, so a killed app loses little more than that.
class GrowingChunk {
public:
    static constexpr qint64 kFlushBytes = 32'000; // a second of 16 kHz mono PCM

    GrowingChunk(const ChunkSpool &spool, const QString &path);
    void append(const QByteArray &block);
    // The chunk was spooled whole: its growing file goes.
    void remove();

private:
    QFile m_file;
    qint64 m_unflushed = 0;
};

} // namespace ivra::lectures
