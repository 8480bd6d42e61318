/*
 * Turns a ticker's elapsed time into a value between 0 and 1 and a status. forward, reverse and
 * animateTo pass through animateInternal, which jumps to the target or starts an interpolating
 * Run; repeat builds its own Run. onTick computes the value afresh from m_run and the elapsed
 * time. startRun fills m_run and stop clears it, so its readers ask isAnimating() first.
 */
#include "animation_controller.h"

#include "ticker.h"

#include <algorithm>
#include <cmath>

namespace ivra::ui {

AnimationController::AnimationController(QObject *parent, int durationMs)
    : QObject(parent)
    , m_ticker(new Ticker(this))
    , m_durationMs(durationMs)
{
    connect(m_ticker, &Ticker::tick, this, &AnimationController::onTick);
}

AnimationController::~AnimationController() = default;

void AnimationController::bindTo(QWidget *owner)
{
    m_ticker->bindTo(owner);
}

bool AnimationController::isAnimating() const
{
    return m_ticker->isActive();
}

void AnimationController::forward(double from)
{
    m_forward = true;
    // A negative from keeps the current value. Otherwise setValue reports first: forward(0.0) on a
    // completed controller passes through Dismissed before the run begins.
    if (from >= 0)
        setValue(from);
    animateInternal(1.0, -1, Curves::linear);
}

void AnimationController::reverse(double from)
{
    m_forward = false;
    if (from >= 0)
        setValue(from);
    animateInternal(0.0, -1, Curves::linear);
}

void AnimationController::animateTo(double target, int durationMs, const Curve &curve)
{
    // Counts as forward even towards a lower target, so it ends as Completed.
    m_forward = true;
    animateInternal(target, durationMs, curve);
}

void AnimationController::animateInternal(double target, int durationMs, const Curve &curve)
{
    target = std::clamp(target, 0.0, 1.0);
    qint64 runMs = 0;
    if (durationMs < 0) {
        const int whole = (!m_forward && m_reverseDurationMs >= 0) ? m_reverseDurationMs : m_durationMs;
        // Only the share still to go takes time: from 0.25 to 1 with a duration of 300 it runs 225
        // ms.
        runMs = std::llround(whole * std::abs(target - m_value));
    } else if (target != m_value) {
        runMs = durationMs;
    }
    // Needed even when nothing is left to run, or the old run would overwrite the target on its
    // next tick.
    stop();
    if (runMs <= 0) {
        updateValue(target);
        updateStatus(m_forward ? AnimationStatus::Completed : AnimationStatus::Dismissed);
        return;
    }
    startRun(Run { .from = m_value, .to = target, .durationMs = runMs, .curve = curve }, runMs);
}

void AnimationController::repeat(bool reverse, int periodMs)
{
    const qint64 period = periodMs > 0 ? periodMs : m_durationMs;
    stop();
    if (period <= 0)
        return;
    m_forward = true;
    Run run;
    run.repeating = true;
    run.reverseEachCycle = reverse;
    run.periodMs = period;
    // Enters the first cycle where the value stands: 0.25 with a period of 2000 starts 500 ms in.
    run.initialMs = std::llround(m_value * double(period));
    startRun(run, -1);
}

void AnimationController::idleUntilNextCycle()
{
    if (!isAnimating() || !m_run->repeating || m_run->reverseEachCycle)
        return;
    const qint64 total = m_ticker->elapsedMs() + m_run->initialMs;
    // Converts the next cycle start to ticker time: with period 1000, initialMs 250 and 1900 ms
    // elapsed, total is 2150 and the next cycle starts at 3000, so it idles until 2750.
    m_ticker->idleUntil(total - total % m_run->periodMs + m_run->periodMs - m_run->initialMs);
}

void AnimationController::startRun(const Run &run, qint64 targetMs)
{
    m_run = run;
    // Must come before start(), which reads the target to decide whether to take a SettleHold.
    m_ticker->setTargetMs(targetMs);
    m_ticker->start();
    updateStatus(m_forward ? AnimationStatus::Forward : AnimationStatus::Reverse);
}

void AnimationController::stop()
{
    m_run.reset();
    m_ticker->stop();
}

void AnimationController::reset()
{
    setValue(0.0);
}

void AnimationController::setValue(double v)
{
    stop();
    v = std::clamp(v, 0.0, 1.0);
    updateValue(v);
    if (v == 0.0)
        updateStatus(AnimationStatus::Dismissed);
    else if (v == 1.0)
        updateStatus(AnimationStatus::Completed);
    else
        updateStatus(m_forward ? AnimationStatus::Forward : AnimationStatus::Reverse);
}

void AnimationController::onTick(qint64 elapsedMs)
{
    if (!isAnimating())
        return;
    const Run run = *m_run;
    if (run.repeating) {
        const qint64 total = elapsedMs + run.initialMs;
        const double t = double(total % run.periodMs) / double(run.periodMs);
        // Odd cycles run backwards: at total 1250 with period 1000, t is 0.25 and the value 0.75.
        const bool backwards = run.reverseEachCycle && (total / run.periodMs) % 2 == 1;
        m_forward = !backwards;
        updateValue(backwards ? 1.0 - t : t);
        updateStatus(backwards ? AnimationStatus::Reverse : AnimationStatus::Forward);
        return;
    }
    const double t = std::min(1.0, double(elapsedMs) / double(run.durationMs));
    const double v = t >= 1.0 ? run.to : run.from + (run.to - run.from) * run.curve.transform(t);
    const bool done = elapsedMs >= run.durationMs;
    // Stops before the signals, so handlers of the last value find isAnimating() false.
    if (done)
        stop();
    updateValue(std::clamp(v, 0.0, 1.0));
    if (done)
        updateStatus(m_forward ? AnimationStatus::Completed : AnimationStatus::Dismissed);
}

void AnimationController::updateValue(double v)
{
    if (v == m_value)
        return;
    m_value = v;
    Q_EMIT valueChanged(v);
}

void AnimationController::updateStatus(AnimationStatus status)
{
    if (status == m_status)
        return;
    // Stored before the signals, so a handler that asks status() gets the new one.
    m_status = status;
    Q_EMIT statusChanged(status);
    if (status == AnimationStatus::Completed)
        Q_EMIT completed();
    else if (status == AnimationStatus::Dismissed)
        Q_EMIT dismissed();
}

} // namespace ivra::ui
