#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::app {

// Erases what the app keeps of one student on this computer outside the backend's databases:
// their settings and answers in the preferences and the app state, their lecture audio waiting
// in the spool, the downloaded lecture audio and the home-screen widgets' payload. For an account
// that is going, here or on another computer.
QCoro::Task<> eraseStudentTraces(QString uid);

} // namespace ivra::app
