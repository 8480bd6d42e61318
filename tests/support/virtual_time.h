#pragma once

#include <core/clock.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QNetworkReply>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace ivra::test {

// Whether real work the test cannot step is under way: a network reply still running or a
// worker thread busy. Virtual time waits for it, so a slow machine sees the same order of events.
inline bool realWorkInFlight()
{
    if (QThreadPool::globalInstance()->activeThreadCount() > 0)
        return true;
    const auto replies = QCoreApplication::instance()->findChildren<QNetworkReply *>();
    return std::ranges::any_of(replies, [](const QNetworkReply *reply) { return reply->isRunning(); });
}

// Lets real work move on and runs what it reports; the short timer only wakes the loop up,
// nothing is timed by it.
inline void runRealWork()
{
    QEventLoop loop;
    QTimer::singleShot(1, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop and advances virtual time in steps of stepMs, each taken only once no real
// work is in flight, until done holds; false when it still does not after virtualLimitMs of
// virtual time. There is no real-time limit: a wait that never ends is the test runner's time-out.
inline bool runVirtual(FakeClock &clock, const std::function<bool()> &done, qint64 virtualLimitMs, qint64 stepMs = 16)
{
    const qint64 end = clock.elapsedMs() + virtualLimitMs;
    for (;;) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            return true;
        if (realWorkInFlight()) {
            runRealWork();
            continue;
        }
        if (clock.elapsedMs() >= end)
            return false;
        clock.advance(std::min(stepMs, end - clock.elapsedMs()));
    }
}

} // namespace ivra::test
