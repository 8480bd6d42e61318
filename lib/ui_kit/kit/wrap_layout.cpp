/*
 * Arranges items in wrapping rows, with one pass, arrange(), serving both measuring and placing so
 * that both break rows by the same rule. heightForWidth runs it on a rectangle without height and
 * moves nothing, while setGeometry runs it to place the items.
 */
#include "wrap_layout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace ivra::kit {

IvraWrapLayout::IvraWrapLayout(QWidget *parent, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
}

IvraWrapLayout::~IvraWrapLayout()
{
    // The layout owns its items; takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void IvraWrapLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *IvraWrapLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem *IvraWrapLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int IvraWrapLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize IvraWrapLayout::sizeHint() const
{
    // One row of everything, the most it ever asks for.
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? m_hSpacing : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize IvraWrapLayout::minimumSize() const
{
    QSize size;
    // The largest single minimum is enough, since items that do not fit side by side go to further
    // rows.
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void IvraWrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int IvraWrapLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const Qt::LayoutDirection direction = parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
    int x = area.left();
    int y = area.top();
    int rowHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        const int width = std::min(hint.width(), std::max(area.width(), 0));
        // QRect::right() is left + width - 1, hence the + 1. In a 100 px area with 10 px spacing,
        // two 45 px items end exactly at 100 and share a row, while two 46 px items would end at
        // 102 and wrap. The first item of a row stays put, so no empty row appears.
        if (x > area.left() && x + width > area.right() + 1) {
            x = area.left();
            y += rowHeight + m_vSpacing;
            rowHeight = 0;
        }
        // Rows are computed left to right and mirrored only here: right to left, a 30 px item at x
        // 0 of a 100 px area lands at 70.
        if (apply)
            item->setGeometry(QStyle::visualRect(direction, area, QRect(QPoint(x, y), QSize(width, hint.height()))));
        x += width + m_hSpacing;
        rowHeight = std::max(rowHeight, hint.height());
    }
    const QMargins m = contentsMargins();
    // The top margin is already in y, so only the bottom one is added.
    return y + rowHeight - rect.top() + m.bottom();
}

} // namespace ivra::kit
