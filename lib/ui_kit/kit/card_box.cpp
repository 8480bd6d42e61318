#include "card_box.h"

#include "box_decoration.h"
#include "shadow.h"

#include <QPainter>

namespace ivra::kit {

IvraCardBox::IvraCardBox(QWidget *parent, double radius)
    : QWidget(parent)
    , m_radius(radius)
{
    // The shadow falls outside the panel and is painted by what holds it; the panel only fills.
    new Shadow(this, radius, ivraCard(radius).shadows);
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
