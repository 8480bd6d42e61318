#include "ff_icon_button.h"

#include <ui/text/icon_painter.h>
#include <ui_kit/kit/spinner.h>
#include <ui_kit/theme/theme.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ivra::shell {

FlutterFlowIconButton::FlutterFlowIconButton(
    QWidget *parent, IconSpec icon, AsyncAction action, FlutterFlowIconButtonOptions options)
    : QWidget(parent)
    , m_icon(icon)
    , m_options(options)
    , m_press(new LoadingAction(this, {}, options.showLoadingIndicator))
    , m_spinner(new kit::SpinnerAnimation(this))
{
    const int side = int(std::lround(m_options.buttonSize));
    setFixedSize(side, side);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    connect(m_press, &LoadingAction::loadingChanged, this, [this](bool loading) {
        m_spinner->setRunning(loading);
        update();
    });
    setAction(std::move(action));
}

void FlutterFlowIconButton::setIcon(IconSpec icon)
{
    m_icon = icon;
    update();
}

void FlutterFlowIconButton::setAction(AsyncAction action)
{
    setEnabled(bool(action));
    m_press->setAction(std::move(action));
    update();
}

QColor FlutterFlowIconButton::iconColor() const
{
    const QColor own = m_icon.color.isValid() ? m_icon.color : FlutterFlowTheme::of().primaryText();
    if (!isEnabled() && m_options.disabledIconColor.isValid())
        return m_options.disabledIconColor;
    if (isEnabled() && highlighted() && m_options.hoverIconColor.isValid())
        return m_options.hoverIconColor;
    return own;
}

void FlutterFlowIconButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void FlutterFlowIconButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void FlutterFlowIconButton::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void FlutterFlowIconButton::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void FlutterFlowIconButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
}

void FlutterFlowIconButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        m_press->press();
}

void FlutterFlowIconButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_press->press();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FlutterFlowIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double border = m_options.borderWidth;
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, m_options.borderRadius, m_options.borderRadius);
    QColor fill = m_options.fillColor;
    if (!isEnabled() && m_options.disabledColor.isValid())
        fill = m_options.disabledColor;
    else if (isEnabled() && highlighted() && m_options.hoverColor.isValid())
        fill = m_options.hoverColor;
    if (fill.isValid())
        p.fillPath(shape, fill);
    if (border > 0 && m_options.borderColor.isValid())
        p.strokePath(shape, QPen(m_options.borderColor, border));

    if (m_press->isLoading()) {
        const QColor color = m_icon.color.isValid() ? m_icon.color : QColor(Qt::white);
        kit::paintSpinner(p, QRectF(rect()), color, kSpinnerStroke, m_spinner->phase());
        return;
    }
    const QRectF iconBox(
        QRectF(rect()).center() - QPointF(m_icon.size / 2, m_icon.size / 2), QSizeF(m_icon.size, m_icon.size));
    ui::drawIcon(p, iconBox, m_icon.codePoint, iconColor(), layoutDirection() == Qt::RightToLeft);
}

} // namespace ivra::shell
