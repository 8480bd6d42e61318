#include "board_tiles.h"

#include "board_layout.h"
#include "ink_item.h"
#include "ink_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ivra::whiteboard {

bool BoardTiles::paint(QPainter &painter, const BoardLayout &layout, int finishedSteps, const QRectF &visible)
{
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || !qFuzzyCompare(device.m11(), device.m22()))
        return false;
    const double scale = device.m11();
    // Bands are kept per pixel ratio (a window moved between screens); a new view width or layout
    // makes every band stale.
    const double widthScale = scale / painter.device()->devicePixelRatio();
    if (layout.id != m_layout || !qFuzzyCompare(widthScale, m_widthScale)) {
        clear();
        m_layout = layout.id;
        m_widthScale = widthScale;
    }
    // Bands land on whole device pixels, so they are laid down pixel for pixel.
    const QPoint origin(qRound(device.dx()), qRound(device.dy()));
    const QRectF exposed = device.mapRect(visible);
    const int first = std::max(0, int(std::floor((exposed.top() - origin.y()) / kBandHeight)));
    const int last = int(std::floor((exposed.bottom() - origin.y()) / kBandHeight));
    // A repaint needing more bands than the budget holds (a whole long board at once) would only
    // push out the bands it drew first; it paints the ink itself.
    const std::int64_t bandBytes = std::int64_t(std::ceil(layout.width * scale)) * kBandHeight * 4;
    if (std::int64_t(last - first + 1) * bandBytes > m_budget)
        return false;
    // From device pixels back to what the painter takes (its device may scale by a pixel ratio).
    const QTransform fromDevice = (painter.worldTransform().inverted() * device).inverted();
    const auto hints = int(painter.renderHints());
    painter.save();
    for (int row = first; row <= last; ++row) {
        const Key key { scale, row };
        Band &found = band(key);
        if (!found.drawn || found.steps != finishedSteps)
            draw(found, key, layout, finishedSteps, hints);
        if (found.image.isNull())
            continue;
        painter.setWorldTransform(
            QTransform::fromTranslate(origin.x(), origin.y() + double(row) * kBandHeight) * fromDevice);
        painter.drawImage(QPointF(0, 0), found.image);
    }
    painter.restore();
    trim();
    return true;
}

void BoardTiles::clear()
{
    m_recent.clear();
    m_index.clear();
    m_bytes = 0;
}

BoardTiles::Band &BoardTiles::band(const Key &key)
{
    if (const auto found = m_index.find(key); found != m_index.end()) {
        m_recent.splice(m_recent.begin(), m_recent, found->second);
        return found->second->band;
    }
    m_recent.push_front({ key, {} });
    m_index.emplace(key, m_recent.begin());
    return m_recent.front().band;
}

// Going forward only adds the steps finished since; going back draws the band again.
void BoardTiles::draw(Band &band, const Key &key, const BoardLayout &layout, int finishedSteps, int hints)
{
    const auto [scale, row] = key;
    const bool adding = band.drawn && band.steps < finishedSteps;
    if (!adding) {
        m_bytes -= band.image.sizeInBytes();
        band.image = QImage();
    }
    const QRectF area(0, row * kBandHeight / scale, layout.width, kBandHeight / scale);
    std::optional<QPainter> painter;
    for (const InkItemPtr &item : layout.items) {
        if (item->step >= finishedSteps || (adding && item->step < band.steps))
            continue;
        if (!item->bounds().adjusted(-kInkReach, -kInkReach, kInkReach, kInkReach).intersects(area))
            continue;
        if (band.image.isNull()) {
            band.image = QImage(int(std::ceil(layout.width * scale)), kBandHeight, QImage::Format_ARGB32_Premultiplied);
            band.image.fill(Qt::transparent);
            m_bytes += band.image.sizeInBytes();
        }
        if (!painter) {
            painter.emplace(&band.image);
            painter->setRenderHints(QPainter::RenderHints(hints));
            painter->translate(0, -row * kBandHeight);
            painter->scale(scale, scale);
        }
        paintInk(*painter, *item, 1);
    }
    band.steps = finishedSteps;
    band.drawn = true;
}

void BoardTiles::trim()
{
    while (m_bytes > m_budget && m_recent.size() > 1) {
        m_bytes -= m_recent.back().band.image.sizeInBytes();
        m_index.erase(m_recent.back().key);
        m_recent.pop_back();
    }
}

} // namespace ivra::whiteboard
