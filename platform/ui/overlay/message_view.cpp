/*
 * Shows one message over a host widget. A layout wraps the content in its padding, a rounded
 * background is painted behind it, and a fade drives the opacity of the picture the widget paints
 * of itself. appear() places the widget before showing it and runs the fade forward; disappear()
 * runs it back, and the end of that deletes the widget. While visible, it is placed again whenever
 * the content asks for a new layout.
 */
#include "message_view.h"

#include <ui/animation/animation_controller.h>
#include <ui/paint/picture_run.h>

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ivra::ui {

MessageView::MessageView(QWidget *host, QWidget *content, Style style)
    : QWidget(host)
    , m_content(content)
    , m_style(style)
    , m_fade(new AnimationController(this, kFadeMs))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(m_style.padding);
    layout->addWidget(content);
    hide();
    // It paints a picture of itself, as it is once shown, while it fades.
    auto fade = [this](double value) { PictureRun::setLook(this, this, { .opacity = value }); };
    fade(0.0);
    connect(m_fade, &AnimationController::valueChanged, this, fade);
    connect(m_fade, &AnimationController::dismissed, this, &QObject::deleteLater);
    content->installEventFilter(this);
}

void MessageView::appear()
{
    place();
    show();
    raise();
    m_fade->forward();
}

void MessageView::disappear()
{
    // With the fade still at 0 there is nothing to fade out, so the widget is deleted here without
    // waiting for dismissed.
    if (m_fade->value() <= 0.0) {
        deleteLater();
        return;
    }
    m_fade->reverse();
}

void MessageView::place()
{
    const QWidget *host = parentWidget();
    const QRect area = host->rect().marginsRemoved(m_style.margin);
    const int w = m_style.fullWidth ? area.width() : qMin(sizeHint().width(), area.width());
    const int h = hasHeightForWidth() ? heightForWidth(w) : sizeHint().height();
    const int x = area.left() + (area.width() - w) / 2;
    // QRect::bottom() is top + height - 1, hence the + 1: in an area covering rows 0 to 599, a
    // height of 50 gives y = 550.
    const int y = m_style.edge == Style::Edge::Top ? area.top() : area.bottom() + 1 - h;
    setGeometry(x, y, w, h);
}

bool MessageView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void MessageView::paintEvent(QPaintEvent *)
{
    if (m_style.backgroundColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_style.cornerRadius, m_style.cornerRadius);
    painter.fillPath(shape, m_style.backgroundColor);
}

} // namespace ivra::ui
