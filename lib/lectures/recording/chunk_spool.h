#pragma once

#include <core/error.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ivra::lectures {

// Lecture chunk files kept on disk from the moment a chunk closes until its URL is in the lecture
// document, under the chunk's storage path. Nothing is lost to a network gap or a killed app, and
// a chunk leaves as soon as it is delivered, so the folder never grows without bound.
class ChunkSpool {
public:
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

private:
    QString m_root;
};

} // namespace ivra::lectures
