#pragma once

#include <QByteArray>
#include <QString>

namespace ivra::shell {

// A picked file, ready for uploadData: where it is to be stored, its bytes and its own name.
struct SelectedFile {
    QString storagePath;
    QByteArray bytes;
    QString originalFilename;

    friend bool operator==(const SelectedFile &, const SelectedFile &) = default;
};

} // namespace ivra::shell
