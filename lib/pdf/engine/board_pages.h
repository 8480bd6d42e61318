#pragma once

#include "page_painter.h"

#include <core/error.h>

#include <QList>
#include <QRectF>

#include <memory>
#include <vector>

namespace ivra::pdf {

class PdfBoard;

// Where a board's pages begin and end, in board y: ascending from 0 to the content height.
// A page ends a little above an item it would split, unless that leaves less than 35 % of a
// page. A board width not above 0, or a size that is not finite, is an error.
[[nodiscard]] Result<std::vector<double>> boardCuts(
    const QList<QRectF> &items, double contentHeight, double boardWidth);

// Paints page i as the band between cuts i and i + 1, scaled to the content width.
[[nodiscard]] PagePainter boardPagePainter(std::shared_ptr<const PdfBoard> board, std::vector<double> cuts);

} // namespace ivra::pdf
