#include "slot_cover.h"

#include <QEvent>
#include <QWidget>

#include <cmath>

namespace ivra::kit {

SlotCover::SlotCover(QWidget *slot, QWidget *cover, QWidget *room, Reach reach)
    : QObject(slot)
    , m_slot(slot)
    , m_cover(cover)
    , m_room(room)
    , m_reach(std::move(reach))
{
    if (cover->parentWidget() != room)
        cover->setParent(room);
    // The slot's place in room moves with it and with each widget on the way up.
    for (QWidget *w = slot; w && w != room; w = w->parentWidget())
        w->installEventFilter(this);
}

bool SlotCover::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        place();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SlotCover::place()
{
    if (!m_cover)
        return;
    const QMarginsF reach = m_reach.reach(m_slot->size());
    const QMargins room(int(std::ceil(reach.left())), int(std::ceil(reach.top())), int(std::ceil(reach.right())),
        int(std::ceil(reach.bottom())));
    m_cover->setGeometry(QRect(m_slot->mapTo(m_room, QPoint()), m_slot->size()).marginsAdded(room));
    m_reach.frame(QRect(QPoint(room.left(), room.top()), m_slot->size()));
}

CoverSlot::CoverSlot(QWidget *parent, QWidget *cover, QWidget *room, SlotCover::Reach reach)
    : QWidget(parent)
    , m_cover(cover)
{
    setSizePolicy(cover->sizePolicy());
    setMinimumSize(cover->minimumSize());
    new SlotCover(this, cover, room, std::move(reach));
}

QSize CoverSlot::sizeHint() const
{
    return m_cover ? m_cover->sizeHint() : QSize();
}

QSize CoverSlot::minimumSizeHint() const
{
    return m_cover ? m_cover->minimumSizeHint() : QSize();
}

bool CoverSlot::hasHeightForWidth() const
{
    return m_cover && m_cover->hasHeightForWidth();
}

int CoverSlot::heightForWidth(int width) const
{
    return m_cover ? m_cover->heightForWidth(width) : -1;
}

} // namespace ivra::kit
