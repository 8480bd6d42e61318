#include "room_item.h"

#include <QStyle>
#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

namespace ivra::kit {

namespace {

// Lays a widget that keeps room out by its box: the hints are the widget's own (its box's), its
// explicit most less its room; the place is where the box goes, sized and aligned in the rectangle
// the layout gives as a widget's item would be.
class RoomItem final : public QWidgetItem {
public:
    RoomItem(QWidget *widget, KeepsRoom *keeper)
        : QWidgetItem(widget)
        , m_widget(widget)
        , m_keeper(keeper)
    {
    }

    void setGeometry(const QRect &rect) override
    {
        if (isEmpty())
            return;
        const Qt::Alignment align = alignment();
        QSize size = rect.size().boundedTo(mostFor({}));
        if (align & Qt::AlignHorizontal_Mask)
            size.setWidth(std::min(size.width(), sizeHint().width()));
        if (align & Qt::AlignVertical_Mask)
            size.setHeight(
                std::min(size.height(), hasHeightForWidth() ? heightForWidth(size.width()) : sizeHint().height()));
        const Qt::Alignment placed = QStyle::visualAlignment(m_widget->layoutDirection(), align);
        QPoint at = rect.topLeft();
        // Centred unless aligned to a side, as QWidgetItem places a widget smaller than its rectangle.
        if (placed & Qt::AlignRight)
            at.rx() += rect.width() - size.width();
        else if (!(placed & Qt::AlignLeft))
            at.rx() += (rect.width() - size.width()) / 2;
        if (align & Qt::AlignBottom)
            at.ry() += rect.height() - size.height();
        else if (!(align & Qt::AlignTop))
            at.ry() += (rect.height() - size.height()) / 2;
        m_keeper->placeBox(QRect(at, size));
    }

    // The widget's own, its box's: QWidgetItem would ask the widget's layout, which counts the room.
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return isEmpty() ? -1 : m_widget->heightForWidth(width);
    }

    [[nodiscard]] QSize maximumSize() const override { return isEmpty() ? QSize(0, 0) : mostFor(alignment()); }

    [[nodiscard]] QRect geometry() const override { return m_keeper->frame().translated(m_widget->pos()); }

private:
    // The box's most: the widget's less its room, its hint where it does not grow, any size along
    // the ways it is aligned.
    [[nodiscard]] QSize mostFor(Qt::Alignment align) const
    {
        QSize most = m_widget->maximumSize();
        const QMargins room = m_keeper->roomAround(most);
        const QSizePolicy policy = m_widget->sizePolicy();
        if (most.width() < QWIDGETSIZE_MAX)
            most.rwidth() -= room.left() + room.right();
        else if (!(policy.horizontalPolicy() & QSizePolicy::GrowFlag))
            most.setWidth(sizeHint().width());
        if (most.height() < QWIDGETSIZE_MAX)
            most.rheight() -= room.top() + room.bottom();
        else if (!(policy.verticalPolicy() & QSizePolicy::GrowFlag))
            most.setHeight(sizeHint().height());
        if (align & Qt::AlignHorizontal_Mask)
            most.setWidth(QLAYOUTSIZE_MAX);
        if (align & Qt::AlignVertical_Mask)
            most.setHeight(QLAYOUTSIZE_MAX);
        return most;
    }

    QWidget *m_widget;
    KeepsRoom *m_keeper;
};

} // namespace

QWidgetItem *roomItem(QWidget *widget, KeepsRoom *keeper)
{
    return new RoomItem(widget, keeper);
}

} // namespace ivra::kit
