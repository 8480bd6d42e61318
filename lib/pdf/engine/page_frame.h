#pragma once

#include <QImage>

class QPainter;

namespace ivra::pdf {

class PdfTextMeasurer;

// Paints a page's background and footer: the rule, then the logo, "IvraAI", a dot and
// "n / N", centred as one group.
void paintFrame(QPainter &painter, const QImage &logo, int pageNumber, int pageCount, const PdfTextMeasurer &measurer);

} // namespace ivra::pdf
