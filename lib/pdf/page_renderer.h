#pragma once

#include "engine/page_painter.h"
#include "engine/page_text.h"

#include <core/error.h>

#include <QImage>
#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::pdf {

class PdfTextMeasurer;

// The page frame's logo, loaded on first use and kept for the process.
[[nodiscard]] Result<QImage> pdfLogo();

// One whole page: the frame for page index + 1 of count, then the content. The text painted on
// it goes to text when given.
[[nodiscard]] QImage renderPage(const PagePainter &content, int index, int count, const QImage &logo,
    const PdfTextMeasurer &measurer, PageText *text = nullptr);

// Renders count pages (at least one) into a new owner-only PDF file at path (createOwnFile); a
// failed render leaves none. Pages are painted one after another on this thread; each is
// compressed on a worker as soon as it is painted and written to the file, also on a worker, so
// memory holds a few page bitmaps whatever the page count.
QCoro::Task<Result<void>> renderPdf(QString path, QString title, int count, PagePainter content);

} // namespace ivra::pdf
