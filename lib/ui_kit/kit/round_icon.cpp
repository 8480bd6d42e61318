#include "round_icon.h"

#include "colors.h"

#include <ui/animation/animated_value.h>
#include <ui/text/icon_painter.h>

#include <QMouseEvent>
#include <QPainter>

namespace ivra::kit {

IvraRoundIcon::IvraRoundIcon(QWidget *parent, uint icon, std::function<void()> onTap, double size)
    : QWidget(parent)
    , m_icon(icon)
    , m_onTap(std::move(onTap))
    , m_ink(new ui::AnimatedValue(this, m_st.inkMs, 0.0))
{
    const int side = int(std::lround(size));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
}

void IvraRoundIcon::setIcon(uint icon)
{
    m_icon = icon;
    update();
}

void IvraRoundIcon::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
}

bool IvraRoundIcon::hitButton(const QPoint &pos) const
{
    // The ink well is clipped to the circle, and so are its taps.
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    const double r = width() / 2.0;
    return d.x() * d.x() + d.y() * d.y() <= r * r;
}

void IvraRoundIcon::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_onTap || !hitButton(event->position().toPoint()))
        return QWidget::mousePressEvent(event);
    m_ink->animateTo(1.0);
}

void IvraRoundIcon::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_ink->target() == 0.0)
        return QWidget::mouseReleaseEvent(event);
    m_ink->animateTo(0.0);
    if (m_onTap && hitButton(event->position().toPoint()))
        m_onTap();
}

void IvraRoundIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF circle = rect();
    p.setBrush(withAlpha(Qt::white, m_st.fillAlpha));
    p.drawEllipse(circle);
    if (const double ink = m_ink->value(); ink > 0) {
        p.setBrush(withAlpha(Qt::white, m_st.inkAlpha * ink));
        p.drawEllipse(circle);
    }
    const double side = width() * m_st.iconShare;
    const QRectF box(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    ui::drawIcon(p, box, m_icon, Qt::white, layoutDirection() == Qt::RightToLeft);
}

} // namespace ivra::kit
