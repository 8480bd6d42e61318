#pragma once

#include <pdf/api/pdf_sharing.h>

#include <qcoro/qcorotask.h>

class QWidget;

namespace ivra::backend {
class RecordingRecord;
}

namespace ivra::lectures {

// Shares a recording's summary (else its transcript) as a PDF through sharing, anchored on
// context; plain text when the PDF cannot be made; a toast when the lecture has no text yet.
QCoro::Task<> ivraShareLecturePdf(QWidget *context, backend::RecordingRecord record, pdf::PdfSharing sharing);

} // namespace ivra::lectures
