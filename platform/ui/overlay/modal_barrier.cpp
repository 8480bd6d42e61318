#include "modal_barrier.h"

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

namespace ivra::ui {

ModalBarrier::ModalBarrier(QWidget *content, QColor barrierColor, bool dismissible)
    : m_content(content)
    , m_barrierColor(barrierColor)
    , m_dismissible(dismissible)
{
    content->setParent(this);
    content->show();
    // Content that changes its size (a sheet switching modes) is placed again.
    content->installEventFilter(this);
}

const QWidget *ModalBarrier::boxHolder() const
{
    const QWidget *holder = m_content;
    while (
        holder && holder->layout() && holder->layout()->count() == 1 && holder->layout()->contentsMargins().isNull()) {
        const QLayoutItem *item = holder->layout()->itemAt(0);
        if (!item->widget() || item->alignment())
            break;
        holder = item->widget();
    }
    return holder;
}

QRect ModalBarrier::contentBox() const
{
    const QWidget *box = boxHolder();
    if (!box)
        return contentGeometry();
    return QRect(box->mapTo(this, box->contentsRect().topLeft()), box->contentsRect().size());
}

void ModalBarrier::relayout()
{
    if (m_content)
        m_content->setGeometry(contentGeometry());
}

void ModalBarrier::dismiss()
{
    if (Route *route = Route::of(this); route && route->isActive())
        route->navigator()->removeRoute(route);
}

bool ModalBarrier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void ModalBarrier::paintEvent(QPaintEvent *)
{
    QColor color = m_barrierColor;
    color.setAlphaF(float(color.alphaF() * barrierOpacity()));
    if (color.alpha() == 0)
        return;
    QPainter(this).fillRect(rect(), color);
}

void ModalBarrier::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ModalBarrier::mousePressEvent(QMouseEvent *event)
{
    m_pressedOnBarrier = !contentBox().contains(event->position().toPoint());
    event->accept();
}

void ModalBarrier::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = std::exchange(m_pressedOnBarrier, false) && !contentBox().contains(event->position().toPoint());
    if (tapped && m_dismissible)
        dismiss();
    event->accept();
}

} // namespace ivra::ui
