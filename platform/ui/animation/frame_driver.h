#pragma once

#include <core/clock.h>

#include <QPointer>

#include <vector>

namespace ivra::ui {

class Ticker;

// One frame pulse for every running ticker, so a page with many animations wakes once per frame,
// and not at all while nothing runs or every running ticker is idle. The frames come from Qt's
// animation driver (a test's fake clock installs one of its own), so they keep the cadence of
// Qt's animations; a frame also lands on the earliest target time a ticker asks for, so a finite
// run ends on its last value, and on the end of an idle stretch while no other ticker runs.
class FrameDriver final {
public:
    [[nodiscard]] static FrameDriver &instance();

    void add(Ticker *ticker); // also when its target time changed
    void remove(Ticker *ticker);

private:
    class Pulse;

    FrameDriver() = default;
    void schedule();
    void onFrame();

    std::vector<Ticker *> m_tickers;
    QPointer<Pulse> m_pulse; // runs while a ticker needs frames
    QPointer<Timer> m_wake; // a target time or the end of an idle stretch, on the app clock
    Clock *m_clock = nullptr; // the clock m_wake runs on
    qint64 m_wakeMs = 0; // clock time m_wake fires at while it runs
    qint64 m_lastFrameMs = -1; // clock time of the last frame while tickers run
    bool m_inFrame = false;
};

} // namespace ivra::ui
