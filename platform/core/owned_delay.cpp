#include "owned_delay.h"

#include "clock.h"

#include <qcoro/qcorosignal.h>

namespace ivra {

QCoro::Task<> delay(int ms, const QObject *owner)
{
    if (!owner)
        co_return; // gone already
    Timer timer;
    timer.setSingleShot(true);
    // Queued: the owner is still being destroyed when it says so.
    QObject::connect(owner, &QObject::destroyed, &timer, &Timer::timeout, Qt::QueuedConnection);
    timer.start(ms);
    co_await qCoro(&timer, &Timer::timeout);
}

} // namespace ivra
