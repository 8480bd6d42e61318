/*
 * Fills the page with a gradient from the theme's secondary colour and takes the keyboard focus
 * itself on a press, so a focused input loses it.
 */
#include "blank_widget.h"

#include "wait_page_parts.h"

#include <ui_kit/theme/theme.h>

#include <QApplication>

namespace ivra::kit {

BlankWidget::BlankWidget(QWidget *parent)
    : QWidget(parent)
{
    (void)pages::gradientPage(this, kit::FlutterFlowTheme::of().secondary(), false);
    setFocusPolicy(Qt::ClickFocus);
}

void BlankWidget::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

} // namespace ivra::kit
