/*
 * Plays entrance effects on a widget and repeats or reverses them. animateOnPageLoad creates a
 * PageLoadAnimator, which puts the widget in its start state and waits for the first show event
 * unless the widget is already visible. start then runs the effects, and a single-shot timer as
 * long as the whole timeline calls played, which decides on the next run. Each run builds a fresh
 * EntranceEffect, with mirrored parts when it goes backwards.
 */
#include "page_load_animation.h"

#include <core/clock.h>

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace ivra::shell {

namespace {

// Replays the entrance on the widget as the info asks; a child of the widget.
class PageLoadAnimator final : public QObject {
public:
    PageLoadAnimator(QWidget *widget, AnimationInfo info)
        : QObject(widget)
        , m_widget(widget)
        , m_info(std::move(info))
        , m_timer(new Timer(this))
    {
        // The timeline ends with the part that finishes last: delays and durations of 0+300 and
        // 200+400 ms give 600.
        for (const PageLoadEffect &e : m_info.effects)
            m_totalMs = std::max(m_totalMs, e.motion.delayMs + e.motion.durationMs);
        m_timer->setSingleShot(true);
        connect(m_timer, &Timer::timeout, this, &PageLoadAnimator::played);
        // The widget shows its start state until it appears.
        play(false, false);
        if (widget->isVisible())
            start();
        else
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Show) {
            // The filter is removed on the first show, so hiding and showing the widget later does
            // not replay the entrance.
            m_widget->removeEventFilter(this);
            start();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void start()
    {
        play(false, true);
        // Without loop or reverse the timer never starts and the first run is the last. The
        // minimum of 1 ms keeps a timeline of no length from looping on a zero interval.
        if (m_info.loop || m_info.reverse)
            m_timer->start(std::max(1, m_totalMs));
    }

    void played()
    {
        // Not looping, the timer was started only for reverse: one backwards run follows, and the
        // timer is not started again.
        if (!m_info.loop) {
            play(true, true);
            return;
        }
        // With reverse set the direction flips on each pass; without it m_backwards stays false
        // and each pass runs forwards.
        m_backwards = m_info.reverse && !m_backwards;
        play(m_backwards, true);
        m_timer->start(std::max(1, m_totalMs));
    }

    // With run false the effect is built but not started.
    void play(bool backwards, bool run)
    {
        // A new effect replaces (and deletes) the one before.
        auto *effect = new ui::EntranceEffect(m_widget);
        for (const PageLoadEffect &part : m_info.effects) {
            const PageLoadEffect e = backwards ? part.mirrored(m_totalMs) : part;
            switch (e.kind) {
            case PageLoadEffect::Kind::Fade:
                effect->fade(e.from.x(), e.to.x(), e.motion);
                break;
            case PageLoadEffect::Kind::Move:
                effect->move(e.from, e.to, e.motion);
                break;
            case PageLoadEffect::Kind::Scale:
                effect->scale(e.from.x(), e.to.x(), e.motion);
                break;
            case PageLoadEffect::Kind::Rotate:
                effect->rotate(e.from.x(), e.to.x(), e.motion);
                break;
            }
        }
        if (run)
            effect->start();
    }

    QWidget *m_widget;
    AnimationInfo m_info;
    Timer *m_timer;
    int m_totalMs = 0;
    bool m_backwards = false;
};

} // namespace

PageLoadEffect PageLoadEffect::fade(double from, double to, ui::Motion motion)
{
    return { Kind::Fade, QPointF(from, 0), QPointF(to, 0), std::move(motion) };
}

PageLoadEffect PageLoadEffect::move(QPointF from, QPointF to, ui::Motion motion)
{
    return { Kind::Move, from, to, std::move(motion) };
}

PageLoadEffect PageLoadEffect::scale(double from, double to, ui::Motion motion)
{
    return { Kind::Scale, QPointF(from, 0), QPointF(to, 0), std::move(motion) };
}

PageLoadEffect PageLoadEffect::rotate(double fromTurns, double toTurns, ui::Motion motion)
{
    return { Kind::Rotate, QPointF(fromTurns, 0), QPointF(toTurns, 0), std::move(motion) };
}

// Expects totalMs to be at least the delay plus the duration, or the new delay is negative. A part
// with delay 200 and duration 300 in a 1000 ms timeline gets delay 500.
PageLoadEffect PageLoadEffect::mirrored(int totalMs) const
{
    // Forward time s is backward time total - s: the part starts where it ended, runs its
    // curve flipped, and its delay is what followed it.
    return { kind, to, from,
        ui::Motion(motion.durationMs, motion.curve.flipped(), totalMs - motion.delayMs - motion.durationMs) };
}

void animateOnPageLoad(QWidget *widget, const AnimationInfo &info)
{
    if (!widget || info.effects.empty())
        return;
    // Not leaked: the animator makes itself a child of the widget, which deletes it.
    new PageLoadAnimator(widget, info);
}

} // namespace ivra::shell
