#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace ivra {

// Resumes after ms on the current clock, or as soon as the event loop runs once owner is gone:
// a caller that checks its owner after the wait then ends and frees its frame instead of
// waiting out the time for nobody. A null owner is gone already: no wait at all.
QCoro::Task<> delay(int ms, const QObject *owner);

} // namespace ivra
