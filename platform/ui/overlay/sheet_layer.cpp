/*
 * Computes where a bottom sheet lies from its layout options, its route's animation and the
 * current drag. restingBox() gives the box at rest, and contentGeometry() moves it down by the
 * part still hidden and by the drag offset. Mouse moves change only the extent and the offset,
 * then lay out and repaint. Presses that don't start a drag go to the base class, which handles
 * barrier taps.
 */
#include "sheet_layer.h"

#include <ui/animation/curves.h>
#include <ui/navigation/route.h>

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ivra::ui {

namespace {

// Without scroll control a sheet takes at most this share of the height.
constexpr double kDefaultMaxHeightShare = 9.0 / 16.0;
// Released further down than this share of its height, a dragged sheet closes.
constexpr double kDragCloseShare = 0.5;
const Curve kSlideCurve = Curve::cubic(0.0, 0.0, 0.2, 1.0);

} // namespace

SheetLayer::SheetLayer(QWidget *content, QColor barrierColor, bool dismissible, Layout layout)
    : ModalBarrier(content, barrierColor, dismissible)
    , m_layout(std::move(layout))
{
    // Without a height fraction the sheet starts at the range's larger share. std::clamp needs min
    // <= max, so the range must be ordered.
    if (const auto &range = m_layout.dragExtent)
        m_extent = std::clamp(m_layout.heightFraction.value_or(range->max), range->min, range->max);
}

void SheetLayer::follow(Route *route)
{
    m_route = route;
    connect(route, &Route::animationChanged, this, [this] {
        relayout();
        update();
    });
    relayout();
}

double SheetLayer::shown() const
{
    // Before follow(), and after the route is deleted, the sheet counts as fully shown.
    return m_route ? m_route->animationValue() : 1.0;
}

QRect SheetLayer::restingBox() const
{
    const QWidget *c = content();
    const int w = m_layout.maxWidth > 0 ? qMin(m_layout.maxWidth, width()) : width();
    const int maxHeight = m_layout.scrollControlled ? height() : int(std::lround(height() * kDefaultMaxHeightShare));
    int h = maxHeight;
    // The first option that is set decides the height. A drag extent or a height fraction is
    // capped only by the full height; the content's own height is also held to 9/16 of it unless
    // scroll controlled, so 450 of 800.
    if (m_layout.dragExtent)
        h = qMin(int(std::lround(height() * m_extent)), height());
    else if (m_layout.heightFraction)
        h = qMin(int(std::lround(height() * *m_layout.heightFraction)), height());
    else if (c && c->hasHeightForWidth())
        h = qMin(c->heightForWidth(w), maxHeight);
    else if (c && c->sizeHint().height() >= 0)
        h = qMin(c->sizeHint().height(), maxHeight);
    return { (width() - w) / 2, height() - h, w, h };
}

QRect SheetLayer::contentGeometry() const
{
    const QRect resting = restingBox();
    // For a sheet 400 high with the curve at 0.25, 300 pixels are still below the edge.
    const int hidden = int(std::lround(resting.height() * (1.0 - kSlideCurve.transform(shown()))));
    return resting.translated(0, hidden + m_dragOffset);
}

double SheetLayer::barrierOpacity() const
{
    return shown();
}

void SheetLayer::paintUnderContent(QPainter &painter)
{
    if (m_layout.backgroundColor.alpha() > 0)
        painter.fillRect(contentGeometry(), m_layout.backgroundColor);
}

void SheetLayer::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_layout.enableDrag && contentGeometry().contains(pos)) {
        m_dragStartY = pos.y();
        // Moves are measured from the press, not from the previous move, so rounding does not add
        // up and the sheet meets the pointer again after passing a limit.
        m_dragStartExtent = m_extent;
        event->accept();
        return;
    }
    ModalBarrier::mousePressEvent(event);
}

void SheetLayer::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging())
        return;
    const int dy = event->position().toPoint().y() - *m_dragStartY;
    if (const auto &range = m_layout.dragExtent; range && height() > 0) {
        // Up to the larger share and down to the smaller one; further down it slides away.
        const double wanted = m_dragStartExtent - double(dy) / height();
        // At a height of 1000 with a smaller share of 0.3, dragging 300 down from 0.5 wants 0.2:
        // the extent stops at 0.3 and the missing 0.1 becomes an offset of 100.
        m_extent = std::clamp(wanted, range->min, range->max);
        m_dragOffset = qMax(0, int(std::lround((range->min - wanted) * height())));
    } else {
        m_dragOffset = qMax(0, dy);
    }
    relayout();
    update();
}

void SheetLayer::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragging()) {
        ModalBarrier::mouseReleaseEvent(event);
        return;
    }
    m_dragStartY.reset();
    // With a drag extent, any offset means the extent is at its minimum, so half of that smallest
    // height counts. A box 300 high closes beyond 150; at exactly 150 it returns to rest.
    if (m_dragOffset > restingBox().height() * kDragCloseShare) {
        dismiss(); // the exit slide continues from where it was dragged to
        return;
    }
    m_dragOffset = 0;
    relayout();
    update();
}

} // namespace ivra::ui
