#include "board_painter.h"

#include "board_layout.h"
#include "board_source.h"
#include "board_tiles.h"
#include "ink_item.h"
#include "ink_painter.h"
#include "wb_palette.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <numbers>

namespace ivra::whiteboard {

namespace {

// The marker body (26 × 7, corner radius 4) as drawn at the origin.
const QRectF kMarker(-2, 0, 26, 7);

// A normal blur of sigma 2 under the marker: drawn once into a small image and reused.
const QImage &markerShadow()
{
    static const QImage shadow = [] {
        constexpr int kPad = 8; // 4 sigma
        QImage image(QSize(int(kMarker.width()) + 2 * kPad, int(kMarker.height()) + 2 * kPad),
            QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(kWbMarkerShadow);
            p.drawRoundedRect(QRectF(kPad, kPad, kMarker.width(), kMarker.height()), 4, 4);
        }
        // Three box blurs of radius 2 come close to a Gaussian of sigma 2.
        for (int pass = 0; pass < 3; ++pass) {
            for (const bool horizontal : { true, false }) {
                const QImage source = image;
                for (int y = 0; y < image.height(); ++y) {
                    auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
                    for (int x = 0; x < image.width(); ++x) {
                        int a = 0;
                        for (int k = -2; k <= 2; ++k) {
                            const int sx = horizontal ? std::clamp(x + k, 0, image.width() - 1) : x;
                            const int sy = horizontal ? y : std::clamp(y + k, 0, image.height() - 1);
                            a += qAlpha(reinterpret_cast<const QRgb *>(source.constScanLine(sy))[sx]);
                        }
                        out[x] = qRgba(0, 0, 0, a / 5);
                    }
                }
            }
        }
        return image;
    }();
    return shadow;
}

// The part of the board the painter can reach, in its current coordinates.
QRectF visibleArea(const QPainter &painter)
{
    if (painter.hasClipping())
        return painter.clipBoundingRect();
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    return painter.worldTransform().inverted().mapRect(QRectF(device));
}

void paintPen(QPainter &painter, QPointF at, const QColor &brand)
{
    painter.save();
    painter.translate(at + QPointF(6, 4));
    painter.rotate(-0.12 * 180 / std::numbers::pi);
    const QImage &shadow = markerShadow();
    painter.drawImage(QPointF(kMarker.left() - 8, kMarker.top() + 1.5 - 8), shadow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brand);
    painter.drawRoundedRect(kMarker, 4, 4);
    painter.restore();
}

} // namespace

double localProgress(const InkItem &item, int currentStep, double p)
{
    if (item.step > currentStep)
        return 0;
    if (item.step < currentStep)
        return 1;
    if (p <= item.start)
        return 0;
    if (p >= item.end)
        return 1;
    return (p - item.start) / std::max(item.end - item.start, 0.0001);
}

void BoardPainter::paint(QPainter &painter, QSizeF) const
{
    const BoardLayout *layout = m_source.boardLayout();
    const int step = m_source.currentStep();
    const double p = m_source.stepProgress();
    painter.save();
    painter.scale(m_source.boardScale(), m_source.boardScale());
    // Rasterising is the cost of a frame: ink outside the exposed part of a long board is
    // skipped, and earlier steps come from the tiles when there are any.
    const QRectF visible = visibleArea(painter);
    std::optional<QPointF> pen;
    if (layout) {
        BoardTiles *tiles = m_source.boardTiles();
        const int finished = std::max(step, 0);
        const bool tiled = tiles && tiles->paint(painter, *layout, finished, visible);
        for (const InkItemPtr &item : layout->items) {
            if (tiled && item->step < finished)
                continue;
            const double t = localProgress(*item, step, p);
            if (t <= 0)
                continue;
            if (t < 1)
                pen = item->penAt(t);
            if (item->bounds().adjusted(-kInkReach, -kInkReach, kInkReach, kInkReach).intersects(visible))
                paintInk(painter, *item, t);
        }
    }
    if (m_source.status() == BoardStatus::playing && pen)
        paintPen(painter, *pen, m_source.palette().brand);
    painter.restore();
}

} // namespace ivra::whiteboard
