#include "scaled_host.h"

#include "media_query.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

namespace ivra::ui {

ScaledHost::ScaledHost(QWidget *parent, double zoom)
    : QGraphicsView(parent)
    , m_scene(new QGraphicsScene(this))
    , m_zoom(zoom > 0 ? zoom : 1.0)
{
    setScene(m_scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setBackgroundBrush(Qt::NoBrush);
    viewport()->setAutoFillBackground(false); // the child paints its own background
}

void ScaledHost::setChild(QWidget *child)
{
    if (child == m_child)
        return;
    if (m_proxy) {
        // The proxy deletes the widget it holds.
        m_scene->removeItem(m_proxy);
        delete m_proxy.data();
    }
    m_child = child;
    if (!child)
        return;
    child->setParent(nullptr); // a proxied widget must be a window of its own
    // Switched off inside a run (its route's fade), it would stay off: as a window of its own it
    // no longer follows that ancestor back on.
    child->setUpdatesEnabled(true);
    m_proxy = m_scene->addWidget(child);
    relayout();
}

void ScaledHost::setZoom(double zoom)
{
    if (zoom <= 0 || zoom == m_zoom)
        return;
    m_zoom = zoom;
    relayout();
}

QSizeF ScaledHost::virtualSize() const
{
    return QSizeF(size()) / m_zoom;
}

void ScaledHost::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    relayout();
}

void ScaledHost::relayout()
{
    if (!m_proxy || width() <= 0 || height() <= 0)
        return;
    MediaQueryData data = MediaQuery::of(this);
    data.size = QSizeF(size());
    data = data.scaledDown(m_zoom);
    MediaQuery::setOverride(m_child, data);

    // Widgets take whole pixels; the transform then stretches those exactly over the host.
    const QSize laidOut(
        std::max(1, int(std::lround(data.size.width()))), std::max(1, int(std::lround(data.size.height()))));
    m_proxy->setMinimumSize(laidOut);
    m_proxy->setMaximumSize(laidOut);
    m_proxy->setGeometry(QRectF(QPointF(0, 0), laidOut));
    m_scene->setSceneRect(QRectF(QPointF(0, 0), laidOut));
    setTransform(QTransform::fromScale(double(width()) / laidOut.width(), double(height()) / laidOut.height()));
}

} // namespace ivra::ui
