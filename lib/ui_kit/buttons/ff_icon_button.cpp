/*
 * Paints a fixed-size square button holding one icon, with fill and icon colour chosen from the
 * enabled, hover and focus state. The base supplies hover, loading and the spinner's phase; focus
 * is read from the widget, so its changes ask for a repaint here.
 */
#include "ff_icon_button.h"

#include <ui/text/icon_painter.h>
#include <ui_kit/kit/spinner.h>
#include <ui_kit/theme/theme.h>

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ivra::kit {

FlutterFlowIconButton::FlutterFlowIconButton(
    QWidget *parent, IconSpec icon, AsyncAction action, FlutterFlowIconButtonOptions options)
    : FFPressable(
        parent, options.borderRadius, kit::iconName(icon.codePoint), std::move(action), options.showLoadingIndicator)
    , m_icon(icon)
    , m_options(options)
{
    // Rounded to whole pixels, so a size of 47.5 gives a 48 px square.
    const int side = int(std::lround(m_options.buttonSize));
    setFixedSize(side, side);
}

void FlutterFlowIconButton::setIcon(IconSpec icon)
{
    m_icon = icon;
    // The button is named by its icon, so the name has to change along with it.
    setAccessibleName(kit::iconName(icon.codePoint));
    update();
}

QColor FlutterFlowIconButton::iconColor() const
{
    const QColor own = m_icon.color.isValid() ? m_icon.color : FlutterFlowTheme::of().primaryText();
    // Disabled without a disabled colour falls through to the icon's own colour, never to the
    // hover one.
    if (!isEnabled() && m_options.disabledIconColor.isValid())
        return m_options.disabledIconColor;
    if (isEnabled() && highlighted() && m_options.hoverIconColor.isValid())
        return m_options.hoverIconColor;
    return own;
}

void FlutterFlowIconButton::focusInEvent(QFocusEvent *event)
{
    update();
    FFPressable::focusInEvent(event);
}

void FlutterFlowIconButton::focusOutEvent(QFocusEvent *event)
{
    update();
    FFPressable::focusOutEvent(event);
}

void FlutterFlowIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double border = m_options.borderWidth;
    // Inset by half the border, since the stroke is centred on the path and would otherwise be cut
    // at the widget's edge.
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

    if (isLoading()) {
        // An icon without a colour gets a white spinner, not the theme's primary text as in
        // iconColor().
        const QColor color = m_icon.color.isValid() ? m_icon.color : QColor(Qt::white);
        kit::paintSpinner(p, QRectF(rect()), color, kSpinnerStroke, spinnerPhase());
        return;
    }
    // Centred whatever the button size: a 24 px icon in a 40 px button spans 8 to 32.
    const QRectF iconBox(
        QRectF(rect()).center() - QPointF(m_icon.size / 2, m_icon.size / 2), QSizeF(m_icon.size, m_icon.size));
    ui::drawIcon(p, iconBox, m_icon.codePoint, iconColor(), layoutDirection() == Qt::RightToLeft);
}

} // namespace ivra::kit
