/*
 * Keeps a sibling widget glued beneath a floating one: the constructor places it, then an event
 * filter on the floating widget reruns the same full placement for each geometry, visibility,
 * stacking or parent change.
 */
#include "paint_room.h"

#include "picture_run.h"
#include "shadow_room.h"

#include <QCoreApplication>
#include <QEvent>

namespace ivra::ui {

PaintRoom::PaintRoom(QWidget *floating, QMargins margins)
    : QWidget(floating->parentWidget())
    , m_floating(floating)
    , m_margins(margins)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    holdPaintsFromAbove(this);
    floating->installEventFilter(this);
    // As a sibling it isn't deleted along with the floating widget, so it must delete itself
    // before m_floating dangles.
    connect(floating, &QObject::destroyed, this, [this] { delete this; });
    follow();
    // What is painted already for the widget's tree moves in.
    QEvent moved(PictureRun::lookChangedEvent());
    QCoreApplication::sendEvent(floating, &moved);
}

void PaintRoom::follow()
{
    QWidget *parent = m_floating->parentWidget();
    if (!parent) {
        hide();
        return;
    }
    // Comes first, since stackUnder needs siblings and setParent hides the widget until setVisible
    // below.
    if (parentWidget() != parent)
        setParent(parent);
    // With margins of 10, a 40x40 widget at (100, 50) gives a 60x60 room at (90, 40).
    setGeometry(m_floating->geometry().marginsAdded(m_margins));
    stackUnder(m_floating);
    // Hidden by a call, not only waiting for its parent to show.
    setVisible(!m_floating->isHidden() || !m_floating->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

bool PaintRoom::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ZOrderChange:
    case QEvent::ParentChange:
        follow();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ivra::ui
