/*
 * Paints a rounded card behind its children, with fill and shadow both taken from the kit's card
 * for one radius.
 */
#include "lecture_card_box.h"

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/shadow_effect.h>

#include <QPainter>

namespace ivra::lectures {

LectureCardBox::LectureCardBox(QWidget *parent, double radius)
    : QWidget(parent)
    , m_radius(radius)
{
    new kit::ShadowEffect(this, radius, kit::ivraCard(radius).shadows);
}

void LectureCardBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Without a pen no outline is stroked, which would straddle the widget's edge.
    p.setPen(Qt::NoPen);
    p.setBrush(kit::ivraCard(m_radius).color);
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

} // namespace ivra::lectures
