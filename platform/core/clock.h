#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>

namespace ivra {

class Timer;

// Time as the app sees it. Everything that waits or reads "now" goes through clock(), so tests
// can install a FakeClock and run in virtual time.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual qint64 nowMicros() const = 0; // wall clock, UTC, since the epoch
    [[nodiscard]] virtual qint64 elapsedMs() const = 0; // monotonic since the clock started
    [[nodiscard]] QDateTime now() const; // local time

protected:
    friend class Timer;
    virtual void schedule(Timer *timer) = 0;
    virtual void unschedule(Timer *timer) = 0;
};

// The clock in use; the system clock unless a test installed another.
[[nodiscard]] Clock &clock();
// Installs a clock (nullptr: back to the system clock). Timers started before keep their clock.
void setClock(Clock *clock);

// A QTimer-like timer driven by the current clock.
class Timer final : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    void start(int intervalMs);
    void start() { start(m_interval); }
    void stop();
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    void setInterval(int ms) { m_interval = ms; }
    [[nodiscard]] bool isSingleShot() const { return m_singleShot; }
    [[nodiscard]] int interval() const { return m_interval; }
    [[nodiscard]] bool isActive() const { return m_clock != nullptr; }

Q_SIGNALS:
    void timeout();

private:
    friend class SystemClock;
    friend class FakeClock;
    void fire();

    Clock *m_clock = nullptr; // the clock it is scheduled on, while active
    QTimer m_qtimer; // used by the system clock
    int m_interval = 0;
    bool m_singleShot = false;
};

// Calls fn once after ms, unless context is gone by then.
void singleShot(int ms, QObject *context, std::function<void()> fn);

// Resumes after ms on the current clock.
QCoro::Task<> delay(int ms);

class SystemClock final : public Clock {
public:
    SystemClock();
    [[nodiscard]] qint64 nowMicros() const override;
    [[nodiscard]] qint64 elapsedMs() const override;

protected:
    void schedule(Timer *timer) override;
    void unschedule(Timer *timer) override;

private:
    qint64 m_startMs;
};

// Virtual time: nothing moves until advance() is called; timers fire in due order.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC));
    ~FakeClock() override;

    [[nodiscard]] qint64 nowMicros() const override { return m_nowMicros; }
    [[nodiscard]] qint64 elapsedMs() const override { return m_elapsedMs; }

    // Moves time forward, firing every timer that falls due on the way and letting the event
    // loop run posted work after each one.
    void advance(qint64 ms);
    void setNow(const QDateTime &dateTime) { m_nowMicros = dateTime.toMSecsSinceEpoch() * 1000; }
    [[nodiscard]] int pendingTimers() const { return int(m_due.size()); }

protected:
    void schedule(Timer *timer) override;
    void unschedule(Timer *timer) override;

private:
    qint64 m_nowMicros;
    qint64 m_elapsedMs = 0;
    qint64 m_sequence = 0;
    // (due time, sequence) -> timer: equal due times fire in the order they were scheduled.
    std::map<std::pair<qint64, qint64>, Timer *> m_due;
};

// Installs a FakeClock for a scope (tests).
class ScopedFakeClock {
public:
    ScopedFakeClock() { setClock(&m_clock); }
    ~ScopedFakeClock() { setClock(nullptr); }
    FakeClock *operator->() { return &m_clock; }
    FakeClock &operator*() { return m_clock; }

private:
    FakeClock m_clock;
};

} // namespace ivra
