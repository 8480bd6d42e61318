/*
 * Paints a widget's shadows from an underlay whose reach past the target is the shadows' extent in
 * whole pixels. The constructor and setShadows set that reach, setOpacity and setScale only ask
 * for a repaint, and paintUnder reads the stored state when drawing.
 */
#include "shadow_effect.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace ivra::kit {

namespace {

// Rounds up so that a fractional extent is not cut off: 4.2 px needs a reach of 5.
QMargins reachOf(const std::vector<BoxShadow> &shadows)
{
    const QMarginsF extent = shadowExtent(shadows);
    return { int(std::ceil(extent.left())), int(std::ceil(extent.top())), int(std::ceil(extent.right())),
        int(std::ceil(extent.bottom())) };
}

} // namespace

// The base is initialised before the members, so reachOf reads shadows before they are moved away.
ShadowEffect::ShadowEffect(QWidget *target, double radius, std::vector<BoxShadow> shadows)
    : ui::Underlay(target, reachOf(shadows))
    , m_radius(radius)
    , m_shadows(std::move(shadows))
{
}

ShadowEffect *ShadowEffect::of(const QWidget *widget)
{
    for (ui::Underlay *underlay : ui::Underlay::of(widget)) {
        if (auto *shadow = qobject_cast<ShadowEffect *>(underlay))
            return shadow;
    }
    return nullptr;
}

void ShadowEffect::setShadows(std::vector<BoxShadow> shadows)
{
    m_shadows = std::move(shadows);
    setReach(reachOf(m_shadows));
    update();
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

void ShadowEffect::paintUnder(QPainter &painter, const QRectF &targetRect)
{
    if (m_opacity <= 0)
        return;
    painter.setOpacity(m_opacity);
    const QPointF centre = targetRect.center();
    // Moving the origin to the centre and back keeps the centre fixed while scaling.
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
    paintBoxShadows(painter, targetRect, m_radius, m_shadows);
}

} // namespace ivra::kit
