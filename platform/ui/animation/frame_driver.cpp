#include "frame_driver.h"

#include "ticker.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <utility>

namespace ivra::ui {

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
    if (m_tickers.empty() && m_timer)
        m_timer->stop();
}

void FrameDriver::afterFrame(QObject *context, std::function<void()> run)
{
    if (!m_inFrame) {
        run();
        return;
    }
    m_afterFrame.push_back({ context, std::move(run) });
}

qint64 FrameDriver::nextDueMs() const
{
    constexpr qint64 kNever = std::numeric_limits<qint64>::max();
    const qint64 now = clock().elapsedMs();
    qint64 frame = kNever; // the next frame a ticker that is not idle needs
    qint64 wake = kNever; // the earliest end of an idle stretch
    for (const Ticker *ticker : m_tickers) {
        if (const qint64 idle = ticker->idleDueMs(); idle > now) {
            wake = std::min(wake, idle);
            continue;
        }
        frame = std::min(frame, now + Ticker::kFrameMs);
        if (const qint64 target = ticker->targetDueMs(); target > now)
            frame = std::min(frame, target);
    }
    // Tickers that joined a running cadence keep it rather than restarting it.
    if (frame != kNever && m_timer && m_timer->isActive() && m_clock == &clock())
        frame = std::min(frame, m_dueMs);
    // While anything needs frames an idle stretch ends on the first frame after it.
    return std::max(frame != kNever ? frame : wake, now + 1);
}

void FrameDriver::schedule()
{
    if (m_tickers.empty()) {
        if (m_timer)
            m_timer->stop();
        return;
    }
    if (!m_timer) {
        // Owned by the application so it never outlives the event loop it runs on.
        m_timer = new Timer(QCoreApplication::instance());
        m_timer->setSingleShot(true);
        QObject::connect(m_timer, &Timer::timeout, m_timer, [this] { onFrame(); });
    }
    const qint64 due = nextDueMs();
    if (m_timer->isActive() && m_clock == &clock() && due == m_dueMs)
        return;
    m_clock = &clock();
    m_dueMs = due;
    m_timer->start(int(due - clock().elapsedMs()));
}

void FrameDriver::onFrame()
{
    m_inFrame = true;
    // A copy: a frame handler may start, stop or destroy tickers.
    const std::vector<Ticker *> tickers = m_tickers;
    for (Ticker *ticker : tickers) {
        if (std::ranges::find(m_tickers, ticker) != m_tickers.end())
            ticker->onFrame();
    }
    m_inFrame = false;
    for (const Deferred &deferred : std::exchange(m_afterFrame, {})) {
        if (deferred.context)
            deferred.run();
    }
    schedule();
}

} // namespace ivra::ui
