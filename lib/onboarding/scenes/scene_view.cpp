/*
 * Fits a fixed design box into a widget of any size and lets subclasses draw in design units. The
 * widget's own paint and the paint past its edges both go through paintRegion, which records the
 * transform, region and scale of the current paint and then calls paintScene. The picture, layer
 * and clipping helpers read those members, so they belong inside paintScene. Clocks made by
 * addClock close the loop by asking for the next repaint.
 */
#include "scene_view.h"

#include <ui/animation/animation_controller.h>

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace ivra::onboarding {

SceneView::SceneView(QWidget *parent)
    : QWidget(parent)
    , Casting(static_cast<QWidget &>(*this))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumSize(180, 160);
}

QSize SceneView::sizeHint() const
{
    return { int(kWidth), int(kHeight) };
}

int SceneView::heightForWidth(int width) const
{
    return int(width * kHeight / kWidth);
}

double SceneView::scaleIn(QSize frame) const
{
    // The tightest limit wins: a 720 × 400 frame with the default maximum of 600 gives min(2,
    // 1.25, 1.67) = 1.25.
    return std::min({ frame.width() / kWidth, frame.height() / kHeight, m_maxWidth / kWidth });
}

QTransform SceneView::designTransform() const
{
    const double scale = scaleIn(size());
    QTransform t;
    // Points are scaled first and then moved. In that 720 × 400 frame the drawing is 450 wide and
    // starts at x 135.
    t.translate((width() - kWidth * scale) / 2, (height() - kHeight * scale) / 2);
    t.scale(scale, scale);
    return t;
}

QMarginsF SceneView::reachOf(const QRectF &painted)
{
    // A side that stays inside the box counts as 0: painted from -20 to 350, it reaches 20 to the
    // left and nothing to the right.
    return { std::max(0.0, -painted.left()), std::max(0.0, -painted.top()), std::max(0.0, painted.right() - kWidth),
        std::max(0.0, painted.bottom() - kHeight) };
}

QRect SceneView::castArea() const
{
    if (paintReach().isNull())
        return {};
    return designArea(QRectF(0, 0, kWidth, kHeight).marginsAdded(paintReach())) | rect();
}

QRect SceneView::pictureArea() const
{
    return castArea() | rect();
}

void SceneView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    paintRegion(p, event->region());
}

void SceneView::paintCast(QPainter &p, const QRegion &region)
{
    // The widget's own pixels are taken out because paintEvent draws them; painted twice,
    // translucent parts would come out denser.
    const QRegion past = (region & castArea()) - rect();
    if (past.isEmpty())
        return;
    p.save();
    p.setClipRegion(past, Qt::IntersectClip);
    paintRegion(p, past);
    p.restore();
}

void SceneView::paintRegion(QPainter &p, const QRegion &region)
{
    // Has to be read before the design transform is combined in, as the helpers need the way back
    // to widget pixels.
    m_base = p.transform();
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.setTransform(designTransform(), true);
    m_painting = designTransform().inverted().mapRect(QRectF(region.boundingRect()));
    m_region = region;
    // Read after the design transform is set, so it includes both the scene's scale and the
    // device's pixel ratio. One axis is enough because the design scales evenly.
    m_unitPixels = p.deviceTransform().m11();
    paintScene(p);
}

void SceneView::repaintWhole()
{
    update();
    if (!paintReach().isNull())
        castChanged();
}

void SceneView::clipToPixels(QPainter &p, const QRegion &pixels) const
{
    // The region is in widget pixels, so it is set under the base transform; the clip stays in
    // place when the design transform returns.
    const QTransform design = p.transform();
    p.setTransform(m_base);
    p.setClipRegion(pixels, Qt::IntersectClip);
    p.setTransform(design);
}

void SceneView::paintFromPicture(QPainter &p, kit::PaintPicture &picture, const std::function<void(QPainter &)> &draw)
{
    // Cast through a run's look (a step's entrance scaling it), it is drawn as it is: a picture
    // holds the scene's own pixels.
    if (m_base.type() > QTransform::TxTranslate) {
        draw(p);
        return;
    }
    p.save();
    p.setTransform(m_base);
    picture.paint(
        p, *this, m_region,
        [&](QPainter &q) {
            q.setTransform(designTransform(), true);
            const QRectF painting = m_painting;
            // The picture has to hold the whole scene even when a small part is being repainted.
            // Without this wider area, meetsPaint would skip parts that would then be missing from
            // later copies. The old value is put back for the rest of the paint.
            m_painting = designTransform().inverted().mapRect(QRectF(pictureArea()));
            draw(q);
            m_painting = painting;
        },
        pictureArea());
    p.restore();
}

void SceneView::paintLayers(QPainter &p, StillLayers &still, std::span<const Layer> layers)
{
    // Only the unbroken run of resting layers at the front is kept. With rest, rest, moving, rest
    // the count is 2, and the last layer is drawn live so that it stays above the moving one.
    const auto moving = std::ranges::find_if(layers, [](const Layer &layer) { return !layer.rests; });
    const int resting = int(moving - layers.begin());
    // Only the count is compared, so a resting layer that changes its look does not cause a drop
    // here.
    if (resting != still.count) {
        still.picture.drop();
        still.count = resting;
    }
    if (resting > 0) {
        paintFromPicture(p, still.picture, [&](QPainter &q) {
            for (const Layer &layer : layers.first(resting))
                layer.paint(q);
        });
    }
    for (const Layer &layer : layers.subspan(resting))
        layer.paint(p);
}

QRect SceneView::designArea(const QRectF &rect) const
{
    // A pixel to spare for antialiasing.
    return designTransform().mapRect(rect).toAlignedRect().adjusted(-1, -1, 1, 1);
}

ui::AnimationController *SceneView::addClock(int periodMs, bool repeat, Repaint repaint)
{
    auto *clock = new ui::AnimationController(this, periodMs);
    // Connected before the clock starts, so no change of value is missed. With ByScene the caller
    // makes its own connection.
    if (repaint == Repaint::Whole)
        connect(clock, &ui::AnimationController::valueChanged, this, &SceneView::repaintWhole);
    if (repeat)
        clock->repeat();
    else
        clock->forward();
    return clock;
}

} // namespace ivra::onboarding
