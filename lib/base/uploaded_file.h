#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ivra::base {

// A picked or captured file held in memory.
struct FFUploadedFile {
    QString name;
    QByteArray bytes;
    std::optional<double> height;
    std::optional<double> width;
    std::optional<QString> blurHash;
    QString originalFilename;
};

} // namespace ivra::base
