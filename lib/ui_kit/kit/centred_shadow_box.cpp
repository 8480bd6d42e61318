/*
 * Splits a box's decoration in two: the constructor hands the shadows to the holding layer, and
 * paintEvent draws the fill, then the face.
 */
#include "centred_shadow_box.h"

#include "held_shadows.h"
#include "layer_shadow.h"

#include <QPainter>

namespace ivra::kit {

CentredShadowBox::CentredShadowBox(QWidget *parent, const BoxDecoration &decoration)
    : QWidget(parent)
    , m_decoration(decoration)
{
    castOnLayer(this, [this](HeldShadows &layer) {
        layer.cast(this, m_decoration.radius, m_decoration.shadows);
        castPast(layer);
    });
}

void CentredShadowBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // Shadows stay empty here, since the layer already casts them.
    paintBoxDecoration(p, box, { .color = m_decoration.color, .radius = m_decoration.radius, .shadows = {} });
    paintFace(p, box);
}

} // namespace ivra::kit
