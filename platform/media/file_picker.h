#pragma once

#include "picked_file.h"

#include <core/error.h>

#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::media {

// Picks one document with its bytes read in, or a place to save one. allowedExtensions ("pdf",
// "png", without dots) are the kinds offered first; any file may still be chosen, so the caller
// checks what it gets and tells the user. Nothing chosen is an empty optional; a file that could
// not be read is an Error.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    virtual QCoro::Task<Result<std::optional<PickedFile>>> pickFile(QStringList allowedExtensions) = 0;
    // The same choice without reading the file: its path, so a caller that limits the size can
    // refuse a huge file before it is loaded.
    virtual QCoro::Task<Result<std::optional<QString>>> choosePath(QStringList allowedExtensions) = 0;
    // Asks where to save a file, suggesting suggestedName; the chosen path, or an empty optional
    // when the user cancelled. A replaced file has been confirmed by the user.
    virtual QCoro::Task<Result<std::optional<QString>>> pickSavePath(
        QString suggestedName, QStringList allowedExtensions)
        = 0;
};

} // namespace ivra::media
