#pragma once

#include <core/error.h>

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::pdf {

// The file name for a title: the characters file systems refuse (and line breaks) become a
// space, control characters go, at most 60 UTF-16 units are kept without splitting a
// character, then " - IvraAI.pdf"; "IvraAI" stands in for an empty title.
[[nodiscard]] QString safeName(const QString &title);

// Hands the PDF file at path to the student: the desktop has no share sheet, so a save dialog
// asks where to keep a copy (suggesting safeName(title)), and the copy is opened, or its folder
// shown when nothing opens PDF files. Cancelling the dialog is no failure.
QCoro::Task<Result<void>> sharePdf(QString path, QString title);

} // namespace ivra::pdf
