#include "centred_shadow_box.h"

#include "room_input.h"

#include <QPainter>

namespace ivra::kit {

CentredShadowBox::CentredShadowBox(QWidget *parent, const BoxDecoration &decoration)
    : QWidget(parent)
    , m_decoration(decoration)
    , m_room(evenRoom(shadowExtent(m_decoration.shadows)))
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

void CentredShadowBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(this->box());
    paintBoxDecoration(p, box, m_decoration);
    paintFace(p, box);
}

} // namespace ivra::kit
