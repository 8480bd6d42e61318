/*
 * A single pass over the children, place(), both measures and moves them: heightForWidth() runs it
 * dry, while resizes and layout requests apply it, so the promised height and the real rows agree.
 */
#include "chip_wrap.h"

#include <QEvent>

namespace ivra::lectures {

ChipWrap::ChipWrap(QWidget *parent, int spacing)
    : QWidget(parent)
    , m_spacing(spacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChipWrap::add(QWidget *child)
{
    child->setParent(this);
    m_children.append(child);
    updateGeometry();
}

int ChipWrap::place(int width, bool apply) const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QWidget *child : m_children) {
        if (child->isHidden())
            continue;
        const QSize size = child->sizeHint();
        // The first chip of a row stays even when it is too wide, which avoids an empty row above
        // it. With width 100 and spacing 8, chips of 40, 40 and 30 start at 0, 48 and, since 96 +
        // 30 exceeds 100, on a new row.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + m_spacing;
            rowHeight = 0;
        }
        if (apply)
            child->setGeometry(rtl ? width - x - size.width() : x, y, size.width(), size.height());
        x += size.width() + m_spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight;
}

int ChipWrap::heightForWidth(int width) const
{
    return place(width, false);
}

QSize ChipWrap::sizeHint() const
{
    int width = 0;
    for (QWidget *child : m_children)
        if (!child->isHidden())
            width += child->sizeHint().width() + m_spacing;
    return { width, heightForWidth(width) };
}

QSize ChipWrap::minimumSizeHint() const
{
    // A zero minimum lets the parent narrow the widget so that the rows wrap.
    return { 0, 0 };
}

void ChipWrap::resizeEvent(QResizeEvent *)
{
    place(width(), true);
}

bool ChipWrap::event(QEvent *event)
{
    // A chip shown, hidden or relabelled moves the others.
    if (event->type() == QEvent::LayoutRequest) {
        // The width may stay the same here, so no resize event can be relied on to move the chips.
        place(width(), true);
        updateGeometry();
    }
    return QWidget::event(event);
}

} // namespace ivra::lectures
