/*
 * Plays up to four parts, fade, move, scale and rotation, on one linear timeline as long as the
 * part that ends last. Each timeline change goes to changed(), which works out every part from the
 * same elapsed time and passes them to PictureRun as one look. Parts are added before start(),
 * since each may lengthen the timeline.
 */
#include "entrance_effect.h"

#include "animation_controller.h"
#include "tween.h"

#include <ui/paint/picture_run.h>

#include <QWidget>

#include <algorithm>

namespace ivra::ui {

EntranceEffect::EntranceEffect(QWidget *target)
    : QObject(target)
    , m_target(target)
    , m_timeline(new AnimationController(this, 0))
{
    // A new entrance takes over from the ones before it, the way a new effect replaced the old.
    for (EntranceEffect *older : target->findChildren<EntranceEffect *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The base constructor has already made this a child of target, so the search finds it
        // too.
        if (older == this)
            continue;
        // deleteLater leaves the older entrance alive for a while; stopped and disconnected, its
        // timeline can no longer set a look.
        older->m_timeline->stop();
        older->m_timeline->disconnect(older);
        PictureRun::setLook(target, older, {});
        older->deleteLater();
    }
    // The entrance's parent is the widget, so the timeline follows its ticker mode.
    connect(m_timeline, &AnimationController::valueChanged, this, &EntranceEffect::changed);
}

EntranceEffect *EntranceEffect::of(const QWidget *widget)
{
    const auto entrances = widget->findChildren<EntranceEffect *>(QString(), Qt::FindDirectChildrenOnly);
    // Children are listed in the order they were added, so the last is the newest even while
    // replaced ones await deletion.
    return entrances.isEmpty() ? nullptr : entrances.last();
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
    // A fade of 200 ms and a move of 300 ms delayed by 100 give 400.
    m_totalMs = std::max(m_totalMs, motion.delayMs + motion.durationMs);
    m_timeline->setDuration(m_totalMs);
}

void EntranceEffect::start()
{
    // With a total of 0 the controller jumps straight to 1, the end state.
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
    // The linear timeline turns back into milliseconds: value 0.5 of 400 ms is 200, so a part with
    // delay 100 and duration 300 is a third through. Before the delay t is negative and after the
    // end above 1; Curve::transform clamps both.
    const double elapsed = m_timeline->value() * m_totalMs;
    const Motion &m = part->motion;
    const double t = m.durationMs > 0 ? (elapsed - m.delayMs) / m.durationMs : (elapsed >= m.delayMs ? 1.0 : 0.0);
    return Tween<T> { part->from, part->to }.transform(m.curve.transform(t));
}

double EntranceEffect::opacity() const
{
    // A fade along an overshooting curve may leave 0..1.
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

void EntranceEffect::changed()
{
    PictureRun::setLook(m_target, this, { opacity(), offset(), scaleFactor(), turns() });
}

} // namespace ivra::ui
