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
    // Direct: the wait below already resumes through the event loop, so the owner's destructor
    // only queues the resumption; a second queued hop would need a second turn of the loop.
    QObject::connect(owner, &QObject::destroyed, &timer, &Timer::timeout);
    timer.start(ms);
    co_await qCoro(&timer, &Timer::timeout);
}

} // namespace ivra
