#pragma once

#include <pdf/api/pdf_sharing.h>

#include <core/error.h>

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace ivra::pdf {

// The file name for a title: runs of the characters file systems refuse (and line breaks)
// become a space, lone surrogates, control and bidirectional control characters go, a run of
// dots becomes one dot, at most 60 UTF-16 units are kept without splitting a
// character, then " - IvraAI.pdf"; "IvraAI" stands in for an empty title.
[[nodiscard]] QString safeName(const QString &title);

// The path of the file called name directly inside folder; absent when name would lead anywhere else.
[[nodiscard]] std::optional<QString> fileInFolder(const QString &folder, const QString &name);

// Hands the PDF file at path to the student: the desktop has no share sheet, so sharing's save
// dialog asks where to keep a copy (suggesting safeName(title)), and its launcher opens the copy,
// or shows its folder when nothing opens PDF files. Cancelling the dialog is no failure. The file
// at path goes afterwards, whatever the outcome, unless the copy was asked for at path itself.
QCoro::Task<Result<void>> sharePdf(PdfSharing sharing, QString path, QString title);

} // namespace ivra::pdf
