#include "shadow.h"

#include <QPainter>
#include <QWidget>

namespace ivra::kit {

Shadow::Shadow(QWidget *box, double radius, std::vector<BoxShadow> shadows)
    : HostedPaint(box, Kind::shadow)
    , m_radius(radius)
    , m_shadows(std::move(shadows))
{
    attach();
}

QRectF Shadow::reach() const
{
    return QRectF(box()->rect()).marginsAdded(shadowExtent(m_shadows));
}

void Shadow::paint(QPainter &painter) const
{
    painter.setOpacity(painter.opacity() * m_opacity);
    const QRectF rect(box()->rect());
    if (m_scale != 1.0) {
        painter.translate(rect.center());
        painter.scale(m_scale, m_scale);
        painter.translate(-rect.center());
    }
    paintBoxShadows(painter, rect, m_radius, m_shadows);
}

void Shadow::setShadows(std::vector<BoxShadow> shadows)
{
    m_shadows = std::move(shadows);
    attach(true);
}

void Shadow::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    attach(true);
}

void Shadow::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    attach(true);
}

} // namespace ivra::kit
