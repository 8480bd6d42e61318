/*
 * Fits a child to this widget and, on each resize, tells it through a media override that the
 * screen is only as wide as this column.
 */
#include "wide_body.h"

#include <ui/layout/media_query.h>

#include <cmath>

namespace ivra::kit {

IvraWideBody::IvraWideBody(QWidget *parent, QWidget *child)
    : QWidget(parent)
    , m_child(child)
{
    child->setParent(this);
}

std::optional<ui::MediaQueryData> IvraWideBody::mediaFor(const ui::MediaQueryData &screen, double maxWidth)
{
    // On a 1000 wide screen a 920 column is reported as 920, while 999.5 counts as the full
    // screen.
    if (!std::isfinite(maxWidth) || std::abs(maxWidth - screen.size.width()) < kWidthTolerance)
        return std::nullopt;
    ui::MediaQueryData column = screen;
    column.size = QSizeF(maxWidth, screen.size.height());
    return column;
}

void IvraWideBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_child)
        return;
    // The override goes on first, so the child's own resize handling already reads it.
    if (const auto column = mediaFor(ui::MediaQuery::of(this), width()))
        ui::MediaQuery::setOverride(m_child, *column);
    else
        ui::MediaQuery::clearOverride(m_child);
    m_child->setGeometry(rect());
}

} // namespace ivra::kit
