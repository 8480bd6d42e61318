/*
 * Paints a card's translucent rounded background through a kept picture.
 */
#include "home_glass.h"

#include <ui_kit/kit/colors.h>

#include <QPainter>
#include <QWidget>

namespace ivra::home {

void Glass::paint(QPainter &p, const QWidget &widget, const QRegion &region)
{
    m_picture.paint(p, widget, region, [this, &widget](QPainter &q) {
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(QPen(kit::withAlpha(Qt::white, 0.16), 1));
        q.setBrush(kit::withAlpha(Qt::white, 0.09));
        // The half-pixel inset keeps the 1-pixel border wholly inside the widget instead of cut at
        // its edge.
        q.drawRoundedRect(QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    });
}

} // namespace ivra::home
