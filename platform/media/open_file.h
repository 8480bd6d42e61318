#pragma once

#include "picked_file.h"

#include <core/error.h>

#include <QStringList>

#include <qcoro/qcorotask.h>

namespace ivra::media {

// Shows a modal open dialog showing the files nameFilter matches; the chosen path, or empty when it was cancelled.
QCoro::Task<QString> askOpenPath(QString title, QString nameFilter);

// Shows a modal save dialog in the documents folder with suggestedName filled in; the chosen
// path, or empty when it was cancelled. The dialog asks before replacing a file.
QCoro::Task<QString> askSavePath(QString title, QString suggestedName, QString nameFilter);

// Above the largest file any page takes (a live study set's 200 MB upload): a larger one, or
// what is not a regular file, is not read.
inline constexpr qint64 kMaxPickedFileBytes = 256LL * 1024 * 1024;

// The file at path with its bytes; "read-failed" when it cannot be read.
[[nodiscard]] Result<PickedFile> readPickedFile(const QString &path);

// A dialog filter of these extensions ("Images (*.png *.PNG ...)"), both letter cases, since
// the dialog matches case-sensitively on Linux.
[[nodiscard]] QString nameFilter(const QString &label, const QStringList &extensions);

// The filters of an open dialog limited to these extensions (none: any file): the allowed kinds
// first and shown, "All files" one click away, so a student who picks another kind hears from
// the page why it cannot be used.
[[nodiscard]] QString openFilter(const QStringList &allowedExtensions);

} // namespace ivra::media
