#pragma once

#include <QByteArray>
#include <QString>

namespace ivra::media {

// A file the user chose or captured, read into memory.
struct PickedFile {
    QString name; // the file's own name, with its extension
    QString path; // where it was read from; empty for a capture that never touched the disk
    QByteArray bytes;
};

} // namespace ivra::media
