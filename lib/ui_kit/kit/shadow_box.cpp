/*
 * Paints a rounded box whose own shadow is left to the HeldShadows given to castOn, while shadows
 * cast by boxes inside it are painted last, over the fill and the face.
 */
#include "shadow_box.h"

#include "held_shadows.h"

#include <QPaintEvent>
#include <QPainter>

namespace ivra::kit {

ShadowBox::ShadowBox(QWidget *parent, const BoxDecoration &decoration)
    : QWidget(parent)
    , m_decoration(decoration)
    , m_shadows(new HeldShadows(this))
{
}

void ShadowBox::castOn(HeldShadows &holder)
{
    holder.cast(this, m_decoration.radius, m_decoration.shadows);
    holder.cast(m_shadows);
}

void ShadowBox::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // The shadows are passed empty because the holder paints them.
    paintBoxDecoration(p, box, { .color = m_decoration.color, .radius = m_decoration.radius, .shadows = {} });
    p.save();
    paintFace(p, box);
    p.restore();
    m_shadows->paint(p, event->region());
}

} // namespace ivra::kit
