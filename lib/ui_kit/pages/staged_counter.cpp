/*
 * Counts up by one per timer shot, with the wait looked up from the current value. step() raises
 * the value, reports it and calls start() again, until stepMs() returns 0 at the end.
 */
#include "staged_counter.h"

#include <ui/device/haptics.h>

#include <core/clock.h>

namespace ivra::kit {

namespace {

struct Phase {
    int below; // the phase runs while the counter is below this
    int stepMs;
};

// Bounds must ascend, as stepMs() takes the first match: 20 waits 100 ms, 21 waits 400. The whole
// climb takes 74.1 seconds.
constexpr Phase kPhases[] = { { 21, 100 }, { 51, 400 }, { 75, 300 }, { StagedCounter::kEnd, 2200 } };

bool ticksOnLeaving(int value)
{
    return value == 10 || value == 25 || value == 45 || value == 60;
}

} // namespace

StagedCounter::StagedCounter(QObject *parent, ui::Haptics *haptics)
    : QObject(parent)
    , m_haptics(haptics)
    , m_timer(new Timer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &Timer::timeout, this, &StagedCounter::step);
}

int StagedCounter::stepMs(int value)
{
    for (const Phase &phase : kPhases) {
        if (value < phase.below)
            return phase.stepMs;
    }
    return 0;
}

void StagedCounter::start()
{
    // Calling this while a wait is running does not restart it.
    if (!m_timer->isActive() && stepMs(m_value) > 0)
        m_timer->start(stepMs(m_value));
}

bool StagedCounter::isRunning() const
{
    return m_timer->isActive();
}

void StagedCounter::step()
{
    // Tested before the increment, so the haptic comes with the step from 10 to 11.
    if (ticksOnLeaving(m_value))
        ui::feel(m_haptics, ui::HapticKind::LightImpact);
    ++m_value;
    Q_EMIT changed(m_value);
    start();
}

} // namespace ivra::kit
