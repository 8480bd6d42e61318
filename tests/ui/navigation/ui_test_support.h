#pragma once

#include "support/virtual_time.h"

#include <core/clock.h>

#include <ui/navigation/navigator.h>
#include <ui/overlay/messenger.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace ivra::ui::test {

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

// A shown top-level window of phone size for the widgets under test, exposed and active from the
// start. The platform's own expose and activation wait for a turn of the event loop that may not
// come while the test runs, so whether frames were painted (what a cached picture last showed)
// and whether a focused widget had the keys (and showed its ring) would depend on timing. Taken
// while the window is still empty, they give no widget the focus; on a real display, where they
// come from the server, the activation is set here all the same.
class TestWindow final : public QWidget {
public:
    TestWindow()
    {
        resize(400, 800);
        show();
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(this);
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
