#pragma once

#include <core/clock.h>

#include <ui/navigation/navigator.h>
#include <ui/overlay/messenger.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace ivra::ui::test {

// Awaits task in the background and stores its value in *out (out must outlive the task).
template <typename T> QCoro::Task<> capture(QCoro::Task<T> task, std::optional<T> *out)
{
    *out = co_await std::move(task);
}

// Runs posted work: resumed waiters and deferred deletions (popped pages).
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void advance(FakeClock &clock, qint64 ms)
{
    clock.advance(ms);
    settle();
}

// Runs the event loop in real time (sockets, file downloads, worker threads) and virtual time in
// steps of stepMs until done holds; false when it still does not after limitMs of real time.
inline bool runUntil(FakeClock &clock, const std::function<bool()> &done, qint64 stepMs = 16, int limitMs = 5000)
{
    return QTest::qWaitFor(
        [&] {
            advance(clock, stepMs);
            return done();
        },
        limitMs);
}

// A shown top-level window of phone size for the widgets under test.
// The text of the snack bar on screen (a label, or a bar holding one); empty when none.
inline QString snackBarText(const Messenger &messenger)
{
    QWidget *snack = messenger.currentSnackBar();
    if (!snack)
        return {};
    auto *label = qobject_cast<QLabel *>(snack);
    if (!label)
        label = snack->findChild<QLabel *>();
    return label ? label->text() : QString();
}

class TestWindow final : public QWidget {
public:
    TestWindow()
    {
        resize(400, 800);
        show();
    }
};

// A navigator over the whole window, shown, with no page yet.
inline Navigator *showNavigator(QWidget &window)
{
    auto *navigator = new Navigator(&window);
    navigator->setGeometry(window.rect());
    navigator->show();
    return navigator;
}

} // namespace ivra::ui::test
