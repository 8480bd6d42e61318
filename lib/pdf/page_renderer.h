#pragma once

#include <core/error.h>

#include <QByteArray>
#include <QImage>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QPainter;

namespace ivra::pdf {

class PdfTextMeasurer;

// Paints page index's content, the painter already at the content origin and clipped.
using PagePainter = std::function<void(QPainter &painter, int pageIndex)>;

// The page frame's logo, loaded on first use and kept for the process.
[[nodiscard]] Result<QImage> pdfLogo();

// One whole page: the frame for page index + 1 of count, then the content.
[[nodiscard]] QImage renderPage(
    const PagePainter &content, int index, int count, const QImage &logo, const PdfTextMeasurer &measurer);

// Renders count pages (at least one) and writes the file. Pages are painted one after another
// on this thread; each is compressed on a worker as soon as it is painted, and only its
// compressed stream is kept, so memory does not grow with the page count. The file is
// assembled on a worker too.
QCoro::Task<Result<QByteArray>> renderPdf(QString title, int count, PagePainter content);

} // namespace ivra::pdf
