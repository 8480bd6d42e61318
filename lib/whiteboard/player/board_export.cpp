/*
 * Freezes the ink of a board for the PDF export. boardSnapshot copies the layout's list of item
 * pointers, its width and the given height into a BoardSnapshot, which answers the export from
 * those copies and never goes back to the layout.
 */
#include "board_export.h"

#include <whiteboard/engine/render/board_layout.h>
#include <whiteboard/engine/render/ink_painter.h>

#include <vector>

namespace ivra::whiteboard {

namespace {

class BoardSnapshot final : public pdf::PdfBoard {
public:
    BoardSnapshot(std::vector<InkItemPtr> items, double width, double height)
        : m_items(std::move(items))
        , m_width(width)
        , m_height(height)
    {
    }

    [[nodiscard]] QList<QRectF> itemRects() const override
    {
        QList<QRectF> out;
        out.reserve(qsizetype(m_items.size()));
        for (const InkItemPtr &item : m_items)
            out << item->bounds();
        return out;
    }
    [[nodiscard]] double contentHeight() const override { return m_height; }
    [[nodiscard]] double boardWidth() const override { return m_width; }
    void paintAllInk(QPainter &painter) const override
    {
        for (const InkItemPtr &item : m_items)
            paintInk(painter, *item, 1);
    }

private:
    std::vector<InkItemPtr> m_items;
    double m_width;
    double m_height;
};

} // namespace

std::shared_ptr<const pdf::PdfBoard> boardSnapshot(const BoardLayout *layout, double height)
{
    // Without a layout the caller still gets a board, one with no items and zero size, not a null
    // pointer.
    if (!layout)
        return std::make_shared<BoardSnapshot>(std::vector<InkItemPtr>(), 0, 0);
    return std::make_shared<BoardSnapshot>(layout->items, layout->width, height);
}

} // namespace ivra::whiteboard
