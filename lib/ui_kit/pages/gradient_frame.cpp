/*
 * Paints a vertical two-colour gradient over the whole widget. With zoom, a controller started in
 * the constructor repaints it while scale() grows; without zoom m_zoom stays null and the scale is
 * 1.
 */
#include "gradient_frame.h"

#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>

#include <QLinearGradient>
#include <QPainter>

namespace ivra::kit {

GradientFrame::GradientFrame(QWidget *parent, QColor top, QColor bottom, bool zoom)
    : QWidget(parent)
    , m_top(top)
    , m_bottom(bottom)
{
    // Qt no longer clears the background, so paintEvent() has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!zoom)
        return;
    m_zoom = new ui::AnimationController(this, kZoomMs);
    connect(m_zoom, &ui::AnimationController::valueChanged, this, [this] { update(); });
    m_zoom->forward();
}

double GradientFrame::scale() const
{
    return m_zoom ? 1 + (kZoomTo - 1) * ui::Curves::easeInOut.transform(m_zoom->value()) : 1;
}

void GradientFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double s = scale();
    const double centre = height() / 2.0;
    // At height 800 and scale 10 the gradient runs from -3600 to 4400, so the widget shows only
    // the part from 45% to 55%.
    QLinearGradient gradient(0, centre - centre * s, 0, centre + centre * s);
    gradient.setColorAt(0, m_top);
    gradient.setColorAt(1, m_bottom);
    p.fillRect(rect(), gradient);
}

} // namespace ivra::kit
