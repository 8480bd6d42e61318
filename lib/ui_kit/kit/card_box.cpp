#include "card_box.h"

#include "box_decoration.h"
#include "shadow_effect.h"

#include <QPainter>

namespace ivra::kit {

IvraCardBox::IvraCardBox(QWidget *parent, double radius)
    : QWidget(parent)
    , m_radius(radius)
{
    // The shadow is painted outside the panel from underneath, so the panel itself only fills.
    new ShadowEffect(this, radius, ivraCard(radius).shadows);
}

void IvraCardBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

} // namespace ivra::kit
