/*
 * Runs timers, delays and Qt animations on whichever clock is installed. A Timer hands itself to
 * the current clock in start() and remembers it until stop(); SystemClock then uses the timer's
 * inner QTimer, while FakeClock queues it by due time and fires it from advance(). Both ways end
 * in Timer::fire(), which emits timeout().
 */
#include "clock.h"

#include "clock_animation_driver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace ivra {

namespace {
SystemClock &systemClock()
{
    static SystemClock instance;
    return instance;
}
Clock *g_clock = nullptr;
} // namespace

Clock &clock()
{
    return g_clock ? *g_clock : systemClock();
}

void setClock(Clock *c)
{
    // Qt's animations follow the clock: its own driver for the system clock, one on the
    // installed clock otherwise.
    static QPointer<ClockAnimationDriver> driver;
    if (driver) {
        // Uninstalled before it is deleted, so Qt is not left with a dangling driver.
        driver->uninstall(); // back to Qt's own
        delete driver.data();
    }
    // Set before the new driver is made, so clock() already returns the installed clock by then.
    g_clock = c;
    if (c) {
        driver = new ClockAnimationDriver;
        driver->install();
    }
}

QDateTime Clock::now() const
{
    return QDateTime::fromMSecsSinceEpoch(nowMicros() / 1000);
}

// ---- Timer ----------------------------------------------------------------------------------

Timer::Timer(QObject *parent)
    : QObject(parent)
    , m_qtimer(this) // a child, so a leftover timer is told as this one
{
    connect(&m_qtimer, &QTimer::timeout, this, &Timer::fire);
}

Timer::~Timer()
{
    stop();
}

void Timer::start(int intervalMs)
{
    // A restart first drops the earlier entry, so a timer is scheduled at most once.
    stop();
    m_interval = qMax(0, intervalMs);
    m_clock = &clock();
    m_clock->schedule(this);
}

void Timer::stop()
{
    // m_clock is cleared here, so a second stop() does nothing. The call goes to the clock the
    // timer was started on, even if another has been installed since.
    if (Clock *c = std::exchange(m_clock, nullptr))
        c->unschedule(this);
}

void Timer::fire()
{
    // Stopped before the signal, so a slot sees the timer inactive and may start it again.
    if (m_singleShot)
        stop();
    Q_EMIT timeout();
}

void singleShot(int ms, QObject *context, std::function<void()> fn)
{
    // As a child of context the timer is destroyed with it, and fn is then never called.
    auto *timer = new Timer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &Timer::timeout, context, [timer, fn = std::move(fn)] {
        timer->deleteLater();
        fn();
    });
    timer->start(ms);
}

QCoro::Task<> delay(int ms)
{
    // Lives in the coroutine's frame, so destroying the suspended task also stops the timer.
    Timer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await qCoro(&timer, &Timer::timeout);
}

// ---- SystemClock ----------------------------------------------------------------------------

SystemClock::SystemClock()
    : m_startMs(QDateTime::currentMSecsSinceEpoch())
{
}

qint64 SystemClock::nowMicros() const
{
    return QDateTime::currentMSecsSinceEpoch() * 1000;
}

qint64 SystemClock::elapsedMs() const
{
    static QElapsedTimer monotonic = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return monotonic.elapsed();
}

void SystemClock::schedule(Timer *timer)
{
    timer->m_qtimer.setSingleShot(timer->m_singleShot);
    timer->m_qtimer.start(timer->m_interval);
}

void SystemClock::unschedule(Timer *timer)
{
    timer->m_qtimer.stop();
}

// ---- FakeClock ------------------------------------------------------------------------------

namespace {

// Qt starts its animation driver two turns of posted events after an animation starts (each turn
// leaves what it posts to the next), so an animation started before time moves gets its frames.
void sendPostedTurns()
{
    for (int turn = 0; turn < 2; ++turn)
        QCoreApplication::sendPostedEvents();
}

} // namespace

FakeClock::FakeClock(QDateTime start)
    : m_nowMicros(start.toMSecsSinceEpoch() * 1000)
{
}

FakeClock::~FakeClock()
{
    // Timers that outlive this clock become inactive; otherwise their stop() would call a
    // destroyed object.
    for (const auto &[key, timer] : m_due)
        timer->m_clock = nullptr;
}

void FakeClock::schedule(Timer *timer)
{
    m_due.emplace(std::pair { m_elapsedMs + timer->m_interval, m_sequence++ }, timer);
}

void FakeClock::unschedule(Timer *timer)
{
    std::erase_if(m_due, [timer](const auto &entry) { return entry.second == timer; });
}

// With a repeating 30 ms timer, advance(100) fires it at 30, 60 and 90 and then leaves the time at
// 100. The first entry is looked up anew each round, so timers started by a slot also fire if they
// fall due by the target.
void FakeClock::advance(qint64 ms)
{
    const qint64 target = m_elapsedMs + ms;
    sendPostedTurns();
    while (!m_due.empty() && m_due.begin()->first.first <= target) {
        const auto it = m_due.begin();
        const qint64 due = it->first.first;
        Timer *timer = it->second;
        m_due.erase(it);
        // Added rather than assigned, so a setNow() made in a slot is kept.
        m_nowMicros += (due - m_elapsedMs) * 1000;
        m_elapsedMs = due;
        // Queued again before firing, so that stop() in a slot removes the new entry. The minimum
        // of 1 ms keeps a zero interval from staying due at the same moment and looping forever.
        if (!timer->m_singleShot)
            m_due.emplace(std::pair { due + qMax(1, timer->m_interval), m_sequence++ }, timer);
        // The timer is not touched after this, since a slot may delete it.
        timer->fire();
        sendPostedTurns();
        // Deferred deletes are sent explicitly, which frees finished singleShot() timers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m_nowMicros += (target - m_elapsedMs) * 1000;
    m_elapsedMs = target;
    QCoreApplication::sendPostedEvents();
}

} // namespace ivra
