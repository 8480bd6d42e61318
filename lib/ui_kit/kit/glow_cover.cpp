/*
 * Keeps a widget's painted overflow, such as a shadow, in a margin of room around its box while
 * layouts still size and place it by the box alone. Placing grows the box by its room and records
 * where the box lies inside the widget; the layout helpers swap in an item that works through that
 * placement. The containers below hold the room as contents margins and subtract it from the hints
 * they report.
 */
#include "glow_cover.h"

#include "box_decoration.h"
#include "room_input.h"
#include "room_item.h"

#include <QBoxLayout>
#include <QPainter>

namespace ivra::kit {

QMargins GlowRoom::roomAround(QSize box) const
{
    return roundedOut(reachPast(box));
}

void GlowRoom::placeBox(const QRect &box)
{
    // With a room of 20 on each side, a 100x40 box at (10, 10) gives a widget at (-10, -10) of
    // 140x80 and a frame at (20, 20). A move at the same size leaves the frame equal, so
    // frameChanged is not called.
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
    // Only the width is known here, so the reach is asked for a box of height 0.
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

bool GlowCover::event(QEvent *event)
{
    return passOn(event) || QWidget::event(event);
}

QWidgetItem *GlowRoom::layoutItem()
{
    return roomItem(&m_widget, this);
}

void insertBox(QBoxLayout *layout, int index, GlowRoom *room, int stretch, Qt::Alignment alignment)
{
    // Taken in as any widget (taken over by the layout's widget, shown with it), then its item
    // swapped for one that lays it out by its box.
    QWidget *widget = &room->widget();
    layout->insertWidget(index, widget);
    // The index passed in may be -1 for appending, so the real position is looked up.
    const int at = layout->indexOf(widget);
    // takeAt hands over ownership of the item; deleting it leaves the widget alive.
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
    : GlowCover(parent)
    , m_room(room)
{
    setContentsMargins(room);
}

QSize RoomBox::withoutRoom(QSize size) const
{
    // Clamped at zero: without a layout QWidget's hint is (-1, -1), which becomes 0x0.
    return size.shrunkBy(m_room).expandedTo(QSize(0, 0));
}

QSize RoomBox::sizeHint() const
{
    return withoutRoom(GlowCover::sizeHint());
}

QSize RoomBox::minimumSizeHint() const
{
    return withoutRoom(GlowCover::minimumSizeHint());
}

int RoomBox::heightForWidth(int width) const
{
    const int height = GlowCover::heightForWidth(width + m_room.left() + m_room.right());
    // A negative height means none depends on the width, so it is passed through unchanged.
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
    // The contents margins equal the shadow's rounded reach, so the shadow falls inside the widget
    // and is not cut off.
    const QRectF box(contentsRect());
    paintBoxDecoration(p, box, m_decoration);
    paintFace(p, box);
}

} // namespace ivra::kit
