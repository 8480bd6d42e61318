/*
 * Fills a route's page with a barrier colour and keeps the content at the rectangle a subclass
 * computes. Resizes and the content's layout requests both lead to relayout(), which asks for that
 * rectangle again. Painting goes from the barrier colour through the subclass's layer to the cast
 * painter, and the content, being a child widget, comes out on top. A press and a release that
 * both land off the content remove the route if the barrier is dismissible.
 */
#include "modal_barrier.h"

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>

#include <QEvent>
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

ModalBarrier *ModalBarrier::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *barrier = qobject_cast<const ModalBarrier *>(w))
            return const_cast<ModalBarrier *>(barrier);
    }
    return nullptr;
}

void ModalBarrier::setCastPainter(CastPainter paint)
{
    m_castPainter = std::move(paint);
    update();
}

bool ModalBarrier::onBarrier(QPoint pos) const
{
    // Once the content is gone, the whole page counts as barrier.
    return !m_content || !m_content->geometry().contains(pos);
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

void ModalBarrier::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    QColor color = m_barrierColor;
    // Scales the colour's own alpha: 128 at an opacity of 0.5 gives 64.
    color.setAlphaF(float(color.alphaF() * barrierOpacity()));
    if (color.alpha() > 0)
        p.fillRect(rect(), color);
    paintUnderContent(p);
    if (m_castPainter)
        m_castPainter(p, event->region());
}

void ModalBarrier::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ModalBarrier::mousePressEvent(QMouseEvent *event)
{
    m_pressedOnBarrier = onBarrier(event->position().toPoint());
    event->accept();
}

void ModalBarrier::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is cleared on each release that gets here, whatever the outcome. A drag that starts
    // on the content and ends on the barrier, or the other way round, is not a tap.
    const bool tapped = std::exchange(m_pressedOnBarrier, false) && onBarrier(event->position().toPoint());
    if (tapped && m_dismissible)
        dismiss();
    event->accept();
}

} // namespace ivra::ui
