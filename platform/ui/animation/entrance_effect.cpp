#include "entrance_effect.h"

#include "animation_controller.h"
#include "tween.h"

#include <QPainter>
#include <QTransform>
#include <QWidget>

#include <algorithm>

namespace ivra::ui {

EntranceEffect::EntranceEffect(QWidget *target)
    : QGraphicsEffect(target)
    , m_timeline(new AnimationController(this, 0))
{
    // The effect's QObject parent is the widget, so the timeline follows its ticker mode.
    target->setGraphicsEffect(this);
    connect(m_timeline, &AnimationController::valueChanged, this, &EntranceEffect::changed);
}

EntranceEffect &EntranceEffect::fade(double from, double to, Motion motion)
{
    extendTo(motion);
    m_fade = Part<double> { from, to, std::move(motion) };
    changed();
    return *this;
}

EntranceEffect &EntranceEffect::move(QPointF from, QPointF to, Motion motion)
{
    extendTo(motion);
    m_move = Part<QPointF> { from, to, std::move(motion) };
    changed();
    return *this;
}

EntranceEffect &EntranceEffect::scale(double from, double to, Motion motion)
{
    extendTo(motion);
    m_scale = Part<double> { from, to, std::move(motion) };
    changed();
    return *this;
}

EntranceEffect &EntranceEffect::rotate(double fromTurns, double toTurns, Motion motion)
{
    extendTo(motion);
    m_rotate = Part<double> { fromTurns, toTurns, std::move(motion) };
    changed();
    return *this;
}

void EntranceEffect::extendTo(const Motion &motion)
{
    m_totalMs = std::max(m_totalMs, motion.delayMs + motion.durationMs);
    m_timeline->setDuration(m_totalMs);
}

void EntranceEffect::start()
{
    m_timeline->forward(0.0);
}

bool EntranceEffect::isRunning() const
{
    return m_timeline->isAnimating();
}

template <typename T> T EntranceEffect::current(const std::optional<Part<T>> &part, T rest) const
{
    if (!part)
        return rest;
    const double elapsed = m_timeline->value() * m_totalMs;
    const Motion &m = part->motion;
    const double t = m.durationMs > 0 ? (elapsed - m.delayMs) / m.durationMs : (elapsed >= m.delayMs ? 1.0 : 0.0);
    return Tween<T> { part->from, part->to }.transform(m.curve.transform(t));
}

double EntranceEffect::opacity() const
{
    return std::clamp(current(m_fade, 1.0), 0.0, 1.0);
}

QPointF EntranceEffect::offset() const
{
    return current(m_move, QPointF());
}

double EntranceEffect::scaleFactor() const
{
    return current(m_scale, 1.0);
}

double EntranceEffect::turns() const
{
    return current(m_rotate, 0.0);
}

QTransform EntranceEffect::transformFor(const QRectF &sourceRect) const
{
    const QPointF centre = sourceRect.center();
    const QPointF shift = offset();
    QTransform transform;
    transform.translate(centre.x() + shift.x(), centre.y() + shift.y());
    transform.rotate(turns() * 360.0);
    transform.scale(scaleFactor(), scaleFactor());
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

QRectF EntranceEffect::boundingRectFor(const QRectF &sourceRect) const
{
    return transformFor(sourceRect).mapRect(sourceRect);
}

void EntranceEffect::draw(QPainter *painter)
{
    const double alpha = opacity();
    if (alpha <= 0.0)
        return;
    const QTransform transform = transformFor(sourceBoundingRect(Qt::LogicalCoordinates));
    // Through the picture even at rest: drawn in place, Qt puts the widget at twice its offset
    // whenever its window renders through one painter (a scaled page).
    QPoint origin;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &origin, QGraphicsEffect::NoPad);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(painter->opacity() * alpha);
    painter->setTransform(transform, true);
    painter->drawPixmap(origin, pixmap);
    painter->restore();
}

void EntranceEffect::changed()
{
    updateBoundingRect();
    update();
}

} // namespace ivra::ui
