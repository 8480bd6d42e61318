#pragma once

#include <QList>
#include <QRectF>

class QPainter;

namespace ivra::pdf {

// What the board export needs of a whiteboard board, in board coordinates (y downwards).
// The export holds the board for as long as it paints its pages, over several turns of the
// event loop; an implementation over a live object must stay valid (or paint nothing) meanwhile.
class PdfBoard {
public:
    virtual ~PdfBoard() = default;

    // The rectangles of every item laid out on the board; page cuts avoid splitting them.
    [[nodiscard]] virtual QList<QRectF> itemRects() const = 0;
    [[nodiscard]] virtual double contentHeight() const = 0;
    [[nodiscard]] virtual double boardWidth() const = 0;
    // Paints every ink item fully drawn, in board coordinates.
    virtual void paintAllInk(QPainter &painter) const = 0;
};

} // namespace ivra::pdf
