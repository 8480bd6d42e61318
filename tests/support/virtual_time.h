#pragma once

#include <core/clock.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QNetworkReply>
#include <QThreadPool>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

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

// What one turn of the loop found.
enum class Turn {
    Done, // the condition holds
    RealWork, // it does not, and real work was in flight: it was let move on
    Quiet, // it does not, and nothing runs that the loop could wait for
};

// Runs what is posted (deferred deletes too), then tells whether done holds or what keeps it from
// holding. The one loop head of the waits below.
inline Turn runTurn(const std::function<bool()> &done)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (done())
        return Turn::Done;
    if (!realWorkInFlight())
        return Turn::Quiet;
    runRealWork();
    return Turn::RealWork;
}

// Runs the event loop and advances virtual time in steps of stepMs, each taken only once no real
// work is in flight, until done holds; false when it still does not after virtualLimitMs of
// virtual time. There is no real-time limit: a wait that never ends is the test runner's time-out.
inline bool runVirtual(FakeClock &clock, const std::function<bool()> &done, qint64 virtualLimitMs, qint64 stepMs = 16)
{
    const qint64 end = clock.elapsedMs() + virtualLimitMs;
    for (;;) {
        switch (runTurn(done)) {
        case Turn::Done:
            return true;
        case Turn::RealWork:
            continue;
        case Turn::Quiet:
            break;
        }
        if (clock.elapsedMs() >= end)
            return false;
        clock.advance(std::min(stepMs, end - clock.elapsedMs()));
    }
}

namespace detail {

// The loop of the two waits below: virtual time moves a step once real time has gone past it.
inline bool runBehindRealTime(FakeClock &clock, const std::function<bool()> &done, qint64 stepMs, bool movesInFlight)
{
    QElapsedTimer real;
    real.start();
    const qint64 from = clock.elapsedMs();
    for (;;) {
        const Turn turn = runTurn(done);
        if (turn == Turn::Done)
            return true;
        if (turn == Turn::RealWork && !movesInFlight)
            continue;
        if (clock.elapsedMs() - from < real.elapsed())
            clock.advance(stepMs);
        else if (turn == Turn::Quiet)
            runRealWork();
    }
}

} // namespace detail

// As runVirtual, but virtual time never runs ahead of real time: for waits on a real peer (the
// cloud emulators) whose work the loop cannot see, so a busy machine cannot run out the app's own
// time limits before the peer has even started. A wait that never ends is the runner's time-out.
inline bool runVirtualBehindRealTime(FakeClock &clock, const std::function<bool()> &done, qint64 stepMs = 16)
{
    return detail::runBehindRealTime(clock, done, stepMs, false);
}

// As runVirtualBehindRealTime, but virtual time moves on, behind real time, while real work is in
// flight too: for a peer that holds its reply open (a stream) while the app's frames run on
// virtual time.
inline bool runVirtualAlongRealTime(FakeClock &clock, const std::function<bool()> &done, qint64 stepMs = 16)
{
    return detail::runBehindRealTime(clock, done, stepMs, true);
}

// Starts task and leaves its result in *out when it ends (out must outlive the task).
template <typename T> QCoro::Task<> collect(QCoro::Task<T> task, std::optional<T> *out)
{
    out->emplace(co_await std::move(task));
}

inline QCoro::Task<> collect(QCoro::Task<> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

// The task's result, running the event loop until it is there (results need not be
// default-constructible, as QCoro::waitFor's must).
template <typename T> T await(QCoro::Task<T> task)
{
    std::optional<T> out;
    QCoro::waitFor(collect(std::move(task), &out));
    return std::move(*out);
}

inline void await(QCoro::Task<> task)
{
    QCoro::waitFor(std::move(task));
}

// The result of a task that ends without waiting, as fakes that answer at once do.
template <typename T> T resultNow(QCoro::Task<T> task)
{
    std::optional<T> out;
    collect(std::move(task), &out);
    EXPECT_TRUE(out.has_value()) << "the task still waits";
    return std::move(out).value();
}

// Runs task in virtual time until it ends; the test fails when it still runs after
// virtualLimitMs of virtual time.
template <typename T> T finish(FakeClock &clock, QCoro::Task<T> task, qint64 virtualLimitMs, qint64 stepMs = 16)
{
    std::optional<T> out;
    collect(std::move(task), &out);
    EXPECT_TRUE(runVirtual(
        clock, [&] { return out.has_value(); }, virtualLimitMs, stepMs))
        << "still running after " << virtualLimitMs << " ms";
    return std::move(out).value(); // throws, and so fails the test, when still running
}

inline void finish(FakeClock &clock, QCoro::Task<> task, qint64 virtualLimitMs, qint64 stepMs = 16)
{
    bool done = false;
    collect(std::move(task), &done);
    EXPECT_TRUE(runVirtual(
        clock, [&] { return done; }, virtualLimitMs, stepMs))
        << "still running after " << virtualLimitMs << " ms";
}

// Runs the event loop without moving virtual time until done holds: real work in flight is
// waited for, and work that posts further work gets a few more turns; false when it still does
// not hold once nothing has been in flight for quietTurns turns.
inline bool runWithoutTime(const std::function<bool()> &done, int quietTurns = 20)
{
    for (int quiet = 0; quiet < quietTurns;) {
        switch (runTurn(done)) {
        case Turn::Done:
            return true;
        case Turn::RealWork:
            quiet = 0;
            break;
        case Turn::Quiet:
            ++quiet;
            break;
        }
    }
    return false;
}

// Runs task until it ends without moving virtual time, for work on a real peer (a local server):
// the test fails when it still runs once nothing it could wait for has been in flight for a while.
template <typename T> T finishWithoutTime(QCoro::Task<T> task)
{
    std::optional<T> out;
    collect(std::move(task), &out);
    EXPECT_TRUE(runWithoutTime([&] { return out.has_value(); })) << "still running with nothing in flight";
    return std::move(out).value(); // throws, and so fails the test, when still running
}

} // namespace ivra::test
