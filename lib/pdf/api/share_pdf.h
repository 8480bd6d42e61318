#pragma once

#include "pdf_sharing.h"
#include <pdf/engine/api/doc_blocks.h>

#include <core/error.h>

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace ivra::pdf {

// A lecture's summary or transcript as a PDF shared through sharing: the kind chip, title,
// subtitle (left out when empty), a rule, the body and the footer line. The caller logs a failure.
QCoro::Task<Result<void>> shareLecturePdf(QWidget *context, PdfSharing sharing, QString kind, QString subtitle,
    QString footer, QString body, QString title, bool transcript);

// A lecture body (markdown-like: "#" headings, bullets, numbered lines, bold marks) as blocks.
[[nodiscard]] DocBlocks lectureTextBlocks(const QString &body, bool transcript);

// A flashcard set's PDF, made from the set's generated text alone: title, subject, the card
// count, one card per question and answer, key concepts and highlights.
QCoro::Task<Result<void>> shareFlashcardsPdf(QWidget *context, PdfSharing sharing, QString text);

} // namespace ivra::pdf
