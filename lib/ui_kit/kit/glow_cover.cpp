#include "glow_cover.h"

#include "box_decoration.h"
#include "room_input.h"
#include "room_item.h"

#include <QPainter>

namespace ivra::kit {

QMargins GlowCover::roomAround(QSize box) const
{
    return roundedOut(reachPast(box));
}

void GlowCover::placeBox(const QRect &box)
{
    const QMargins room = roomAround(box.size());
    const QRect frame(QPoint(room.left(), room.top()), box.size());
    setGeometry(box.marginsAdded(room));
    if (frame != m_frame) {
        m_frame = frame;
        frameChanged();
    }
}

bool GlowCover::event(QEvent *event)
{
    return passOnOutsideBox(*this, event, boxRect()) || QWidget::event(event);
}

QWidgetItem *GlowCover::layoutItem()
{
    return roomItem(this, this);
}

RoomBox::RoomBox(QWidget *parent, QMargins room)
    : GlowCover(parent)
    , m_room(room)
{
    setContentsMargins(room);
}

void RoomBox::setBoxMaximumWidth(int width)
{
    setMaximumWidth(width + m_room.left() + m_room.right());
}

QSize RoomBox::withoutRoom(QSize size) const
{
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
