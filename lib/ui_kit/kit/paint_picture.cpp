#include "paint_picture.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>

namespace ivra::kit {

namespace {

constexpr int kContentTile = 16; // pixels of the widget

bool holdsAnything(const QImage &image, const QRect &tile)
{
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // Premultiplied: a transparent pixel is all zeros.
        if (std::any_of(row + tile.left(), row + tile.right() + 1, [](QRgb pixel) { return pixel != 0; }))
            return true;
    }
    return false;
}

// The tiles of picture that hold anything, merged along each row of tiles.
QRegion contentOf(const QPixmap &picture)
{
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double ratio = picture.devicePixelRatio();
    const int tile = std::max(1, qRound(kContentTile * ratio));
    const auto logical = [ratio](const QRect &pixels) {
        return QRectF(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio).toAlignedRect();
    };
    QRegion content;
    for (int top = 0; top < image.height(); top += tile) {
        const int rows = std::min(tile, image.height() - top);
        int runStart = -1;
        for (int left = 0; left < image.width(); left += tile) {
            const bool holds = holdsAnything(image, QRect(left, top, std::min(tile, image.width() - left), rows));
            if (holds && runStart < 0) {
                runStart = left;
            } else if (!holds && runStart >= 0) {
                content |= logical(QRect(runStart, top, left - runStart, rows));
                runStart = -1;
            }
        }
        if (runStart >= 0)
            content |= logical(QRect(runStart, top, image.width() - runStart, rows));
    }
    return content;
}

} // namespace

void PaintPicture::paint(QPainter &p, const QWidget &widget, const QRegion &region,
    const std::function<void(QPainter &)> &draw, const QRect &area)
{
    // A picture stands in for pixels only; a device that takes what is drawn (a printer, a
    // recording of the texts) gets it drawn.
    if (p.paintEngine() && p.paintEngine()->type() != QPaintEngine::Raster) {
        p.save();
        draw(p);
        p.restore();
        return;
    }
    take(p, widget, draw, area);
    copyParts(p, m_picture, region & m_content, m_origin);
}

bool PaintPicture::holds(const QPainter &p, const QWidget &widget, const QRect &area) const
{
    const QRect covered = area.isEmpty() ? widget.rect() : area;
    // The device's ratio, not the screen's: a scaled host paints a page into a denser buffer.
    const double ratio = p.device()->devicePixelRatioF();
    return !m_picture.isNull() && m_origin == covered.topLeft()
        && m_picture.size() == (QSizeF(covered.size()) * ratio).toSize() && m_picture.devicePixelRatio() == ratio;
}

void PaintPicture::take(
    const QPainter &p, const QWidget &widget, const std::function<void(QPainter &)> &draw, const QRect &area)
{
    if (holds(p, widget, area))
        return;
    const QRect covered = area.isEmpty() ? widget.rect() : area;
    const double ratio = p.device()->devicePixelRatioF();
    m_picture = QPixmap((QSizeF(covered.size()) * ratio).toSize());
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    m_origin = covered.topLeft();
    QPainter q(&m_picture);
    q.translate(-m_origin);
    // What a painter begun on the widget starts with.
    q.setLayoutDirection(widget.layoutDirection());
    q.setFont(widget.font());
    q.setPen(widget.palette().color(widget.foregroundRole()));
    q.setRenderHints(p.renderHints());
    draw(q);
    q.end();
    m_content = contentOf(m_picture).translated(m_origin);
}

void paintFace(PaintPicture &picture, QWidget &widget, const QRegion &region, double radius, const QColor &colour)
{
    QPainter painter(&widget);
    picture.paint(painter, widget, region, [&widget, radius, &colour](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(widget.rect()), radius, radius);
    });
}

QRect inkedPixels(const QImage &image)
{
    int top = image.height();
    int bottom = -1;
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && qAlpha(row[first]) == 0)
            ++first;
        if (first == image.width())
            continue;
        int last = image.width() - 1;
        while (qAlpha(row[last]) == 0)
            --last;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void copyParts(QPainter &p, const QPixmap &picture, const QRegion &region, QPoint origin)
{
    // Part by part, each under its own rectangle as the clip: Qt's raster engine blends a picture
    // straight only under a rectangular clip; under the paint's region it walks the picture as
    // spans, and hands large ones to its thread pool, whose wake-ups cost more than the copy.
    const double ratio = picture.devicePixelRatio();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QRect &part : region) {
        p.setClipRect(part);
        p.drawPixmap(
            part.topLeft(), picture, QRectF(QPointF(part.topLeft() - origin) * ratio, QSizeF(part.size()) * ratio));
    }
    p.restore();
}

void drawInBands(QPainter &p, QPointF at, const QImage &image)
{
    constexpr int kBandRows = 64; // with a row or two of antialiasing, still under the pool's 96
    const QTransform world = p.transform();
    const QRect covered = world.mapRect(QRectF(at, image.deviceIndependentSize())).toAlignedRect();
    const int band = std::max(1, int(kBandRows / p.device()->devicePixelRatioF()));
    for (int top = covered.top(); top <= covered.bottom(); top += band) {
        p.save();
        // Antialiased, each row would be several spans (the edges' and the middle's).
        p.setRenderHint(QPainter::Antialiasing, false);
        p.resetTransform();
        p.setClipRect(QRect(covered.left(), top, covered.width(), band), Qt::IntersectClip);
        p.setTransform(world);
        p.drawImage(at, image);
        p.restore();
    }
}

} // namespace ivra::kit
