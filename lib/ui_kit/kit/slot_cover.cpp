/*
 * Keeps a cover lying over a layout slot while it is the child of a wider widget, so that its
 * paint may pass the slot's edges. Move, resize and show events on the slot, or on a widget
 * between it and the room, lead to place(), which sizes the cover and tells it where its box lies.
 * CoverSlot answers the layout with the cover's own hints.
 */
#include "slot_cover.h"

#include <QEvent>
#include <QWidget>

#include <cmath>

namespace ivra::kit {

void GlowCover::setFrame(const QRect &frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    frameChanged();
}

SlotCover::SlotCover(QWidget *slot, GlowCover *cover, QWidget *room)
    : QObject(slot)
    , m_slot(slot)
    , m_cover(cover)
    , m_room(room)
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
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // Asks about the whole chain up to the room, so hiding a widget in between hides the cover
        // too.
        if (m_cover)
            m_cover->setVisible(m_slot->isVisibleTo(m_room));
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
    const QMarginsF reach = m_cover->reachPast(m_slot->size());
    // Rounded up to whole pixels: a 100x40 slot with a reach of 10.5 on each side gets a 122x62
    // cover, its frame at (11, 11).
    const QMargins room(int(std::ceil(reach.left())), int(std::ceil(reach.top())), int(std::ceil(reach.right())),
        int(std::ceil(reach.bottom())));
    m_cover->setGeometry(QRect(m_slot->mapTo(m_room, QPoint()), m_slot->size()).marginsAdded(room));
    m_cover->setFrame(QRect(QPoint(room.left(), room.top()), m_slot->size()));
}

CoverSlot::CoverSlot(QWidget *parent, GlowCover *cover, QWidget *room)
    : QWidget(parent)
    , m_cover(cover)
{
    setSizePolicy(cover->sizePolicy());
    setMinimumSize(cover->minimumSize());
    new SlotCover(this, cover, room);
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
