#include "shadow_effect.h"

#include <QPainter>
#include <QWidget>

namespace ivra::kit {

ShadowEffect::ShadowEffect(QWidget *target, double radius, std::vector<BoxShadow> shadows)
    : QGraphicsEffect(target)
    , m_radius(radius)
    , m_shadows(std::move(shadows))
{
    target->setGraphicsEffect(this);
}

void ShadowEffect::setShadows(std::vector<BoxShadow> shadows)
{
    m_shadows = std::move(shadows);
    changed();
}

void ShadowEffect::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void ShadowEffect::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    update();
}

QTransform ShadowEffect::transformFor(const QRectF &sourceRect) const
{
    if (m_scale == 1.0)
        return {};
    const QPointF centre = sourceRect.center();
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.scale(m_scale, m_scale);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

QRectF ShadowEffect::boundingRectFor(const QRectF &sourceRect) const
{
    // Scales stay at or below 1, so the unscaled shadows bound every frame.
    return sourceRect.marginsAdded(shadowExtent(m_shadows));
}

void ShadowEffect::draw(QPainter *painter)
{
    if (m_opacity <= 0)
        return;
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    const QTransform transform = transformFor(source);
    painter->save();
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->setTransform(transform, true);
    paintBoxShadows(*painter, source, m_radius, m_shadows);
    // Child widgets render with their own painters, so a faded or scaled widget is drawn as
    // one picture. At rest too: drawn in place of the picture, Qt puts the widget at twice its
    // offset whenever its window renders through one painter (a scaled page).
    QPoint origin;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &origin, QGraphicsEffect::NoPad);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(origin, pixmap);
    painter->restore();
}

void ShadowEffect::changed()
{
    updateBoundingRect();
    update();
}

} // namespace ivra::kit
