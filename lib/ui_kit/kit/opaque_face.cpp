/*
 * Keeps an opaque child of one colour fitted inside its card. An event filter on the card refits
 * it after each resize, and painting hands the card's own callback a painter shifted back to the
 * card's origin.
 */
#include "opaque_face.h"

#include <QEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace ivra::kit {

OpaqueFace::OpaqueFace(QWidget *card, double radius, QColor colour, std::function<void(QPainter &)> paint)
    : QWidget(card)
    // A rectangle this far inside a rounded one lies wholly in it.
    , m_inset(int(std::ceil(radius * (1 - 1 / std::numbers::sqrt2))))
    , m_paint(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    lower();
    card->installEventFilter(this);
    // The filter hears later resizes only, so the card's present size is applied here.
    follow();
}

void OpaqueFace::follow()
{
    // A radius of 16 gives an inset of ceil(4.69) = 5: a 100 by 60 card gets a 90 by 50 face.
    setGeometry(parentWidget()->rect().adjusted(m_inset, m_inset, -m_inset, -m_inset));
}

bool OpaqueFace::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, event);
}

void OpaqueFace::paintEvent(QPaintEvent *)
{
    if (!m_paint)
        return;
    QPainter p(this);
    p.translate(-pos());
    m_paint(p);
}

} // namespace ivra::kit
