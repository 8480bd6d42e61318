#include "card_box.h"

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/shadow_effect.h>

#include <QPainter>

namespace ivra::solve {

CardBox::CardBox(QWidget *parent, double radius)
    : QWidget(parent)
    , m_radius(radius)
{
    // The shadow is painted outside the panel from underneath, so the panel itself only fills.
    new kit::ShadowEffect(this, radius, kit::ivraCard(radius).shadows);
}

void CardBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

} // namespace ivra::solve
