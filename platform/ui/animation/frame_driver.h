#pragma once

#include <core/clock.h>

#include <QPointer>

#include <functional>
#include <vector>

namespace ivra::ui {

class Ticker;

// One frame timer for every running ticker, so a page with many animations wakes once per
// frame, and not at all while nothing runs or every running ticker is idle. A frame also lands on
// the earliest target time a ticker asks for, so a finite run ends on its last value.
class FrameDriver final {
public:
    [[nodiscard]] static FrameDriver &instance();

    void add(Ticker *ticker); // also when its target time changed
    void remove(Ticker *ticker);

    // Runs run once every ticker of the frame under way has ticked, so that what several of them
    // change can be painted together; at once outside a frame. Dropped if context is gone by then.
    void afterFrame(QObject *context, std::function<void()> run);

private:
    struct Deferred {
        QPointer<QObject> context;
        std::function<void()> run;
    };

    FrameDriver() = default;
    void schedule();
    void onFrame();
    [[nodiscard]] qint64 nextDueMs() const;

    std::vector<Ticker *> m_tickers;
    QPointer<Timer> m_timer;
    Clock *m_clock = nullptr; // the clock m_timer runs on
    qint64 m_dueMs = 0; // clock time of the next frame while m_timer runs
    bool m_inFrame = false;
    std::vector<Deferred> m_afterFrame;
};

} // namespace ivra::ui
