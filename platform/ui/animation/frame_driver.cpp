#include "frame_driver.h"

#include "ticker.h"

#include <QAbstractAnimation>
#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <utility>

namespace ivra::ui {

// An endless animation that turns each of Qt's animation frames into one of the driver's.
class FrameDriver::Pulse final : public QAbstractAnimation {
public:
    Pulse(FrameDriver &driver, QObject *parent)
        : QAbstractAnimation(parent)
        , m_driver(driver)
    {
    }

    void run()
    {
        if (state() == Running)
            return;
        // Qt sets the time of an animation as it starts: no frame is due yet.
        m_starting = true;
        start();
        m_starting = false;
    }

    [[nodiscard]] int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override
    {
        if (!m_starting)
            m_driver.onFrame();
    }

private:
    FrameDriver &m_driver;
    bool m_starting = false;
};

FrameDriver &FrameDriver::instance()
{
    static FrameDriver driver;
    return driver;
}

void FrameDriver::add(Ticker *ticker)
{
    if (std::ranges::find(m_tickers, ticker) == m_tickers.end())
        m_tickers.push_back(ticker);
    if (!m_inFrame)
        schedule();
}

void FrameDriver::remove(Ticker *ticker)
{
    std::erase(m_tickers, ticker);
    if (m_tickers.empty() && !m_inFrame)
        schedule();
}

void FrameDriver::schedule()
{
    constexpr qint64 kNever = std::numeric_limits<qint64>::max();
    const qint64 now = clock().elapsedMs();
    bool frames = false; // a ticker that is not idle needs them
    qint64 target = kNever; // the earliest target time of those
    qint64 wake = kNever; // the earliest end of an idle stretch
    for (const Ticker *ticker : m_tickers) {
        if (const qint64 idle = ticker->idleDueMs(); idle > now) {
            wake = std::min(wake, idle);
            continue;
        }
        frames = true;
        if (const qint64 due = ticker->targetDueMs(); due > now)
            target = std::min(target, due);
    }
    // While anything needs frames an idle stretch ends on the first frame after it.
    if (frames)
        wake = target;
    if (m_tickers.empty())
        m_lastFrameMs = -1; // the next run may be on another clock

    if (frames) {
        // Owned by the application so that neither outlives the event loop they run on.
        if (!m_pulse)
            m_pulse = new Pulse(*this, QCoreApplication::instance());
        m_pulse->run();
    } else if (m_pulse) {
        m_pulse->stop();
    }

    if (wake == kNever) {
        if (m_wake)
            m_wake->stop();
        return;
    }
    if (!m_wake) {
        m_wake = new Timer(QCoreApplication::instance());
        m_wake->setSingleShot(true);
        QObject::connect(m_wake, &Timer::timeout, m_wake, [this] { onFrame(); });
    }
    if (m_wake->isActive() && m_clock == &clock() && m_wakeMs == wake)
        return;
    m_clock = &clock();
    m_wakeMs = wake;
    m_wake->start(int(wake - now));
}

void FrameDriver::onFrame()
{
    // A target time on a frame's time wakes the driver twice; values come from the time.
    const qint64 now = clock().elapsedMs();
    if (std::exchange(m_lastFrameMs, now) == now) {
        schedule();
        return;
    }
    m_inFrame = true;
    // A copy: a frame handler may start, stop or destroy tickers.
    const std::vector<Ticker *> tickers = m_tickers;
    for (Ticker *ticker : tickers) {
        if (std::ranges::find(m_tickers, ticker) != m_tickers.end())
            ticker->onFrame();
    }
    m_inFrame = false;
    schedule();
}

} // namespace ivra::ui
