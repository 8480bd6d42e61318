#include "room_box.h"

#include "box_decoration.h"
#include "room_input.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QWidgetItem>

#include <algorithm>

namespace ivra::kit {

namespace {

// Lays a widget that keeps room out by its box: the hints are the widget's own (its box's), its
// explicit most less its room; the place is where the box goes, sized and aligned in the rectangle
// the layout gives as a widget's item would be.
class RoomItem final : public QWidgetItem {
public:
    explicit RoomItem(GlowRoom *room)
        : QWidgetItem(&room->widget())
        , m_room(room)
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
        const Qt::Alignment placed = QStyle::visualAlignment(wid->layoutDirection(), align);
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
        m_room->placeBox(QRect(at, size));
    }

    // The widget's own, its box's: QWidgetItem would ask the widget's layout, which counts the room.
    [[nodiscard]] int heightForWidth(int width) const override { return isEmpty() ? -1 : wid->heightForWidth(width); }

    [[nodiscard]] QSize maximumSize() const override { return isEmpty() ? QSize(0, 0) : mostFor(alignment()); }

    [[nodiscard]] QRect geometry() const override { return m_room->frame().translated(wid->pos()); }

private:
    // The box's most: the widget's less its room, its hint where it does not grow, any size along
    // the ways it is aligned.
    [[nodiscard]] QSize mostFor(Qt::Alignment align) const
    {
        QSize most = wid->maximumSize();
        const QMargins room = m_room->roomAround(most);
        const QSizePolicy policy = wid->sizePolicy();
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

    GlowRoom *m_room;
};

} // namespace

QMargins GlowRoom::roomAround(QSize box) const
{
    return roundedOut(reachPast(box));
}

void GlowRoom::placeBox(const QRect &box)
{
    const QMargins room = roomAround(box.size());
    const QRect frame(QPoint(room.left(), room.top()), box.size());
    m_widget.setGeometry(box.marginsAdded(room));
    if (frame != m_frame) {
        m_frame = frame;
        frameChanged();
    }
}

int GlowRoom::widthAround(int box) const
{
    const QMargins room = roomAround({ box, 0 });
    return box + room.left() + room.right();
}

void GlowRoom::setBoxMaximumWidth(int width)
{
    m_widget.setMaximumWidth(widthAround(width));
}

void GlowRoom::setFixedBoxWidth(int width)
{
    m_widget.setFixedWidth(widthAround(width));
}

bool GlowRoom::passOn(QEvent *event)
{
    return passOnOutsideBox(m_widget, event, boxRect());
}

bool RoomWidget::event(QEvent *event)
{
    return passOn(event) || QWidget::event(event);
}

QWidgetItem *GlowRoom::layoutItem()
{
    return new RoomItem(this);
}

void insertBox(QBoxLayout *layout, int index, GlowRoom *room, int stretch, Qt::Alignment alignment)
{
    // Taken in as any widget (taken over by the layout's widget, shown with it), then its item
    // swapped for one that lays it out by its box.
    QWidget *widget = &room->widget();
    layout->insertWidget(index, widget);
    const int at = layout->indexOf(widget);
    delete layout->takeAt(at);
    QWidgetItem *item = room->layoutItem();
    item->setAlignment(alignment);
    layout->insertItem(at, item);
    layout->setStretch(at, stretch);
}

void addBox(QBoxLayout *layout, GlowRoom *room, int stretch, Qt::Alignment alignment)
{
    insertBox(layout, -1, room, stretch, alignment);
}

void insertLaidOut(QBoxLayout *layout, int index, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (auto *room = dynamic_cast<GlowRoom *>(widget)) {
        insertBox(layout, index, room, stretch, alignment);
        return;
    }
    layout->insertWidget(index, widget, stretch, alignment);
}

void addLaidOut(QBoxLayout *layout, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    insertLaidOut(layout, -1, widget, stretch, alignment);
}

RoomBox::RoomBox(QWidget *parent, QMargins room)
    : RoomWidget(parent)
    , m_room(room)
{
    setContentsMargins(room);
}

QSize RoomBox::withoutRoom(QSize size) const
{
    return size.shrunkBy(m_room).expandedTo(QSize(0, 0));
}

QSize RoomBox::sizeHint() const
{
    return withoutRoom(RoomWidget::sizeHint());
}

QSize RoomBox::minimumSizeHint() const
{
    return withoutRoom(RoomWidget::minimumSizeHint());
}

int RoomBox::heightForWidth(int width) const
{
    const int height = RoomWidget::heightForWidth(width + m_room.left() + m_room.right());
    return height < 0 ? height : height - m_room.top() - m_room.bottom();
}

ShadowBox::ShadowBox(QWidget *parent, const BoxDecoration &decoration)
    : RoomBox(parent, roundedOut(shadowExtent(decoration.shadows)))
    , m_decoration(decoration)
{
}

void ShadowBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(contentsRect());
    paintBoxDecoration(p, box, m_decoration);
    paintFace(p, box);
}

} // namespace ivra::kit
