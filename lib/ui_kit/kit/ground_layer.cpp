#include "ground_layer.h"

#include "live_layer.h"
#include "paint_picture.h"

#include <core/instances.h>
#include <ui/animation/frame_driver.h>

#include <QBackingStore>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace ivra::kit {

namespace {

// Turns above (what covers the ground, on transparent) into the premultiplied picture that over
// ground gives shown, where Qt blended text in its own way: each pixel keeps shown's colour over
// ground and covers it at least as much as above did, more where shown lies outside what that
// cover could blend to.
void matchShown(QImage &above, const QImage &shown, const QImage &ground)
{
    for (int y = 0; y < above.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(above.scanLine(y));
        const auto *s = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        const auto *g = reinterpret_cast<const QRgb *>(ground.constScanLine(y));
        for (int x = 0; x < above.width(); ++x) {
            const int sc[3] = { qRed(s[x]), qGreen(s[x]), qBlue(s[x]) };
            const int gc[3] = { qRed(g[x]), qGreen(g[x]), qBlue(g[x]) };
            int cover = qAlpha(out[x]);
            for (int c = 0; c < 3; ++c) {
                if (sc[c] > gc[c])
                    cover = std::max(cover, (255 * (sc[c] - gc[c]) + 254 - gc[c]) / (255 - gc[c]));
                else if (sc[c] < gc[c])
                    cover = std::max(cover, (255 * (gc[c] - sc[c]) + gc[c] - 1) / gc[c]);
            }
            int colour[3];
            for (int c = 0; c < 3; ++c)
                colour[c] = std::clamp(sc[c] - ((255 - cover) * gc[c] + 127) / 255, 0, cover);
            out[x] = qRgba(colour[0], colour[1], colour[2], cover);
        }
    }
}

QImage picture(QSize size, double ratio)
{
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

qint64 pixelCount(const QRegion &region)
{
    qint64 count = 0;
    for (const QRect &part : region)
        count += qint64(part.width()) * part.height();
    return count;
}

} // namespace

GroundLayer::GroundLayer(QWidget *ground, PaintGround paint)
    : m_ground(ground)
    , m_paint(std::move(paint))
{
    instancesOf<GroundLayer>().push_back(this);
}

GroundLayer::~GroundLayer()
{
    std::erase(instancesOf<GroundLayer>(), this);
}

GroundLayer *GroundLayer::under(const QWidget *widget)
{
    const auto it = std::ranges::find_if(
        instancesOf<GroundLayer>(), [widget](const GroundLayer *layer) { return layer->liesUnder(widget); });
    return it == instancesOf<GroundLayer>().end() ? nullptr : *it;
}

bool GroundLayer::liesUnder(const QWidget *widget) const
{
    // A ground is the lowest of its siblings, and pages put their content beside it.
    const QWidget *parent = m_ground->parentWidget();
    return m_ground->isVisible() && parent && parent->isAncestorOf(widget) && !m_ground->isAncestorOf(widget)
        && m_ground != widget;
}

bool GroundLayer::paintsDirectly() const
{
    const QWidget *top = m_ground->window();
    const QWindow *handle = top->windowHandle();
    // Updates switched off on the ground or an ancestor mean a stage paints it; a window that
    // composes through the GPU, or a widget drawn into a graphics scene, is not painted by its
    // backing store alone.
    return m_ground->isVisible() && m_ground->updatesEnabled() && handle && handle->isExposed()
        && handle->surfaceType() == QSurface::RasterSurface && top->backingStore() && !top->graphicsProxyWidget();
}

void GroundLayer::repaint(const QRegion &region)
{
    if (!paintsDirectly()) {
        m_ground->update(region);
        return;
    }
    if (++m_frames % kStretchFrames == 0)
        m_changedBefore = std::exchange(m_changed, QRegion());
    paintStraight({ region });
}

void GroundLayer::paintStraight(QList<QRegion> pieces)
{
    const bool first = m_pending.isEmpty();
    m_pending.append(std::move(pieces));
    if (first)
        ui::FrameDriver::instance().afterFrame(&m_lifetime, [this] { paintPending(); });
}

void GroundLayer::paintPending()
{
    QList<QRegion> pieces = std::exchange(m_pending, {});
    if (!paintsDirectly()) {
        for (const QRegion &piece : std::as_const(pieces))
            m_ground->update(piece);
        return;
    }
    // Where opaque widgets hide the ground there is nothing to paint, and Qt would not tell the
    // ground of changes there, so the picture may be out of date there.
    QRegion toQt = m_changed | m_changedBefore;
    std::vector<const LiveLayer *> lives;
    for (const LiveLayer *live : instancesOf<LiveLayer>()) {
        if (!liesUnder(live->m_widget) || !live->m_widget->isVisible())
            continue;
        if (live->paintsStraight())
            lives.push_back(live);
        else
            toQt |= QRect(live->originOver(*m_ground), live->m_widget->size());
    }
    const QRegion shown = m_ground->visibleRegion();
    // Largest first, so that a piece inside those before it (a dot's box in a frame that repaints
    // the whole scene) is not painted again: each piece repaints everything there as it is now.
    std::ranges::stable_sort(pieces, std::greater<>(), pixelCount);
    QRegion area;
    for (QRegion &piece : pieces) {
        piece &= shown;
        if (const QRegion live = piece & toQt; !live.isEmpty()) {
            m_asked |= live;
            m_ground->update(live);
            piece -= live;
        }
        if ((piece - area).isEmpty())
            piece = QRegion();
        area |= piece;
    }
    if (area.isEmpty())
        return;
    takeAbove(area);
    QWidget *top = m_ground->window();
    const QPoint at = m_ground->mapTo(top, QPoint());
    const QRegion inWindow = area.translated(at);
    QBackingStore *store = top->backingStore();
    store->beginPaint(inWindow);
    {
        QPainter p(store->paintDevice());
        p.translate(at);
        // No clip over the whole area: the ground, the copies and the live layers keep to their
        // parts themselves, and under a clip of many rectangles Qt blends every picture span by span.
        for (const QRegion &piece : std::as_const(pieces)) {
            if (piece.isEmpty())
                continue;
            m_paint(p, piece);
            copyParts(p, m_above, piece);
            for (const LiveLayer *live : lives)
                live->paintOver(p, *m_ground, piece);
        }
    }
    store->endPaint();
    store->flush(inWindow, top->windowHandle());
}

void GroundLayer::takeAbove(const QRegion &area)
{
    const double ratio = m_ground->devicePixelRatioF();
    if (m_above.deviceIndependentSize() != QSizeF(m_ground->size()) || m_above.devicePixelRatio() != ratio) {
        m_above = QPixmap::fromImage(picture(m_ground->size(), ratio));
        m_stale = m_ground->rect();
    }
    const QRegion redo = area & m_stale;
    if (redo.isEmpty())
        return;
    m_stale -= redo;
    // Parts far apart are taken one by one rather than with everything between them.
    const QRect box = redo.boundingRect();
    if (2 * pixelCount(redo) >= qint64(box.width()) * box.height()) {
        takePart(redo);
        return;
    }
    for (const QRect &part : redo)
        takePart(part);
}

void GroundLayer::takePart(const QRegion &part)
{
    const double ratio = m_above.devicePixelRatio();
    QWidget *top = m_ground->window();
    const QRect box = part.boundingRect();
    const QRegion inWindow = part.translated(m_ground->mapTo(top, QPoint()));
    // The window paints everything there, bottom to top; taking what lies above, the ground
    // clears its area as its turn comes.
    QImage above = picture(box.size(), ratio);
    m_taking = Taking::Above;
    top->render(&above, QPoint(), inWindow, QWidget::DrawChildren);
    QImage shown = picture(box.size(), ratio);
    m_taking = Taking::Window;
    top->render(&shown, QPoint(), inWindow, QWidget::DrawChildren);
    m_taking = Taking::Nothing;
    QImage ground = picture(box.size(), ratio);
    {
        QPainter p(&ground);
        p.translate(-box.topLeft());
        p.setClipRegion(part);
        m_paint(p, part);
    }
    matchShown(above, shown, ground);
    QPainter p(&m_above);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &rect : part) {
        const QRect source(
            (QPointF(rect.topLeft() - box.topLeft()) * ratio).toPoint(), (QSizeF(rect.size()) * ratio).toSize());
        p.drawImage(QRectF(rect), above, source);
    }
}

bool GroundLayer::servedPaint(QPainter &p, const QRegion &region)
{
    if (m_taking == Taking::Window)
        return false;
    if (m_taking == Taking::Nothing) {
        m_stale |= region;
        m_changed |= region - m_asked;
        m_asked = QRegion();
        return false;
    }
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &part : region)
        p.fillRect(part, Qt::transparent);
    return true;
}

void GroundLayer::drop()
{
    m_above = QPixmap();
    m_stale = m_changed = m_changedBefore = m_asked = QRegion();
}

} // namespace ivra::kit
