#include "centred_shadow_box.h"

#include "room_input.h"

#include <QPainter>

namespace ivra::kit {

CentredShadowBox::CentredShadowBox(QWidget *parent, std::vector<BoxShadow> shadows, double radius)
    : QWidget(parent)
    , m_shadows(std::move(shadows))
    , m_radius(radius)
    , m_room(evenRoom(shadowExtent(m_shadows)))
{
}

QSize CentredShadowBox::sizeHint() const
{
    return boxHint().grownBy(m_room);
}

int CentredShadowBox::heightForWidth(int) const
{
    return sizeHint().height();
}

void CentredShadowBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize box = boxHint().boundedTo(size());
    const int left = (width() - box.width()) / 2;
    const int top = (height() - box.height()) / 2;
    setContentsMargins(left, top, width() - box.width() - left, height() - box.height() - top);
}

bool CentredShadowBox::event(QEvent *event)
{
    return passOnOutsideBox(*this, event, box()) || QWidget::event(event);
}

void CentredShadowBox::paintShadow(QPainter &painter) const
{
    paintBoxShadows(painter, QRectF(box()), m_radius, m_shadows);
}

} // namespace ivra::kit
