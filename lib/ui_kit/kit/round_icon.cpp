/*
 * Paints a translucent white disc with an icon at its centre, and takes taps only inside the
 * circle. The press state comes from the IvraPressable base, whose press() value drives the ink;
 * the setters store new state and ask for a repaint.
 */
#include "round_icon.h"

#include "colors.h"

#include <ui/text/icon_painter.h>

#include <QPainter>

namespace ivra::kit {

IvraRoundIcon::IvraRoundIcon(
    QWidget *parent, const IvraRoundIconStyle &st, uint icon, std::function<void()> onTap, double size)
    : IvraPressable(parent, st.press, iconName(icon), nullptr)
    , m_st(st)
    , m_icon(icon)
{
    const int side = int(std::lround(size));
    setFixedSize(side, side);
    setOnTap(std::move(onTap));
}

void IvraRoundIcon::setIcon(uint icon)
{
    m_icon = icon;
    // The constructor named the button after its first icon, so the name has to follow the change.
    setAccessibleName(iconName(icon));
    update();
}

void IvraRoundIcon::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update(); // children inside, such as a drawn mark, repaint with it
}

bool IvraRoundIcon::hitButton(const QPoint &pos) const
{
    // The ink well is clipped to the circle, and so are its taps.
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    // At width 40, a tap at (2, 2) is 18 off the centre both ways: 648 exceeds 400, so it is
    // refused.
    const double r = width() / 2.0;
    return IvraPressable::hitButton(pos) && d.x() * d.x() + d.y() * d.y() <= r * r;
}

void IvraRoundIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setOpacity(m_opacity);
    const QRectF circle = rect();
    p.setBrush(withAlpha(Qt::white, m_st.fillAlpha));
    p.drawEllipse(circle);
    // The ink is a second disc over the fill, stronger as the press grows.
    if (const double ink = press(); ink > 0) {
        p.setBrush(withAlpha(Qt::white, m_st.inkAlpha * ink));
        p.drawEllipse(circle);
    }
    const double side = width() * m_st.iconShare;
    const QRectF box(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    ui::drawIcon(p, box, m_icon, Qt::white, layoutDirection() == Qt::RightToLeft);
}

} // namespace ivra::kit
