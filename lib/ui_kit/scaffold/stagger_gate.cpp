#include "stagger_gate.h"

#include <core/clock.h>

#include <ui/animation/entrance_effect.h>

#include <QVBoxLayout>
#include <QWidget>

namespace ivra::kit {

namespace {

constexpr int kStepMs = 40;
constexpr int kMaxSteps = 10;
constexpr int kStaggerFadeMs = 600;
constexpr int kStaggerRiseMs = 760;
constexpr double kStaggerRise = 14;

} // namespace

QWidget *ivraEnter(QWidget *child, const IvraEntranceMotion &motion)
{
    auto *wrapper = new QWidget(child->parentWidget());
    auto *box = new QVBoxLayout(wrapper);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(child);
    auto *entrance = new ui::EntranceEffect(wrapper);
    entrance->fade(0, 1, ui::Motion(motion.fadeMs, ui::Curves::linear, motion.delayMs))
        .move(QPointF(0, motion.rise), QPointF(), ui::Motion(motion.riseMs, ui::Curves::easeOutCubic, motion.delayMs));
    entrance->start();
    return wrapper;
}

QWidget *ivraStagger(QWidget *child, int index)
{
    return ivraEnter(child, { kStepMs * qMin(index, kMaxSteps), kStaggerFadeMs, kStaggerRiseMs, kStaggerRise });
}

QWidget *IvraStaggerGate::wrap(QWidget *child, int index)
{
    // Monotonic time: a wall-clock jump must not make a new list skip or replay its entrance.
    const qint64 now = m_clock.elapsedMs();
    if (!m_startMs)
        m_startMs = now;
    if (index < kMaxAnimated && now - *m_startMs < kWindowMs)
        return ivraStagger(child, index);
    return child;
}

} // namespace ivra::kit
