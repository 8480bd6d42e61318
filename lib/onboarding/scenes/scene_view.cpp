#include "scene_view.h"

#include <ui/animation/animation_controller.h>

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace ivra::onboarding {

SceneView::SceneView(QWidget *parent)
    : RoomWidget(parent)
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
    return std::min({ frame.width() / kWidth, frame.height() / kHeight, m_maxWidth / kWidth });
}

QTransform SceneView::designTransform() const
{
    const QRect frame = boxRect();
    const double scale = scaleIn(frame.size());
    QTransform t;
    t.translate(frame.x() + (frame.width() - kWidth * scale) / 2, frame.y() + (frame.height() - kHeight * scale) / 2);
    t.scale(scale, scale);
    return t;
}

QRect SceneView::paintedArea() const
{
    return designArea(QRectF(0, 0, kWidth, kHeight).marginsAdded(paintReach()));
}

void SceneView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRegion &region = event->region();
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.setTransform(designTransform());
    m_painting = designTransform().inverted().mapRect(QRectF(region.boundingRect()));
    m_region = region;
    m_unitPixels = p.deviceTransform().m11();
    paintScene(p);
}

void SceneView::clipToPixels(QPainter &p, const QRegion &pixels) const
{
    const QTransform design = p.transform();
    p.resetTransform();
    p.setClipRegion(pixels);
    p.setTransform(design);
}

void SceneView::paintFromPicture(QPainter &p, kit::PaintPicture &picture, const std::function<void(QPainter &)> &draw)
{
    p.save();
    p.resetTransform();
    picture.paint(p, *this, m_region, [&](QPainter &q) {
        q.setTransform(designTransform());
        const QRectF painting = m_painting;
        m_painting = designTransform().inverted().mapRect(QRectF(rect()));
        draw(q);
        m_painting = painting;
    });
    p.restore();
}

void SceneView::paintLayers(QPainter &p, StillLayers &still, std::span<const Layer> layers)
{
    const auto moving = std::ranges::find_if(layers, [](const Layer &layer) { return !layer.rests; });
    const int resting = int(moving - layers.begin());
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
    if (repaint == Repaint::Whole)
        connect(clock, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    if (repeat)
        clock->repeat();
    else
        clock->forward();
    return clock;
}

} // namespace ivra::onboarding
