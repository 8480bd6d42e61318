/*
 * Gives a child widget a fixed-width, centred column on wide screens and the full area on narrow
 * ones. Own resizes and the child's layout requests both end in apply(), which chooses by the
 * screen's width from the media query, not by this widget's. sizeHint() follows the same choice,
 * so the size asked for matches the one later applied.
 */
#include "dialog_width.h"

#include "framing_constants.h"

#include <ui/layout/media_query.h>

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace ivra::kit {

IvraDialogWidth::IvraDialogWidth(QWidget *parent, QWidget *child)
    : QWidget(parent)
    , m_child(child)
{
    child->setParent(this);
    child->installEventFilter(this);
}

std::optional<double> IvraDialogWidth::widthFor(double screenWidth)
{
    if (screenWidth < kWideScreenMinWidth)
        return std::nullopt;
    // At 700 the margin still leaves 668, so the result is 520.
    return std::min(kDialogWidth, screenWidth - kMargin);
}

int IvraDialogWidth::childHeight(int width) const
{
    return m_child->hasHeightForWidth() ? m_child->heightForWidth(width) : m_child->sizeHint().height();
}

QSize IvraDialogWidth::sizeHint() const
{
    if (!m_child)
        return {};
    const auto width = widthFor(ui::MediaQuery::of(this).size.width());
    if (!width)
        return m_child->sizeHint();
    const int w = int(std::lround(*width));
    return { w, childHeight(w) };
}

void IvraDialogWidth::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    apply();
}

bool IvraDialogWidth::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_child && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        apply();
    }
    return QWidget::eventFilter(watched, event);
}

void IvraDialogWidth::apply()
{
    if (!m_child)
        return;
    const ui::MediaQueryData screen = ui::MediaQuery::of(this);
    const auto width = widthFor(screen.size.width());
    if (!width) {
        ui::MediaQuery::clearOverride(m_child);
        m_child->setGeometry(rect());
        return;
    }
    ui::MediaQueryData column = screen;
    column.size = QSizeF(*width, screen.size.height());
    // Set before the height is measured, since the child's height may depend on the media it
    // reads.
    ui::MediaQuery::setOverride(m_child, column);
    const int w = int(std::lround(*width));
    const int h = childHeight(w);
    // In an 800 × 600 widget a 520 × 400 child lands at (140, 100). A child taller than the widget
    // starts at the top and runs past the bottom.
    m_child->setGeometry((this->width() - w) / 2, std::max(0, (height() - h) / 2), w, h);
}

} // namespace ivra::kit
