#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::app {

// Erases what the app keeps of one student on this computer outside the backend's databases:
// their settings and answers in the preferences (and in copies of it set aside) and the app state,
// their lecture audio waiting in the spool, the downloaded lecture audio, the whiteboard's voice
// files in the temporary folder and the home-screen widgets' payload. For an account
// that is going, here or on another computer.
QCoro::Task<> eraseStudentTraces(QString uid);

} // namespace ivra::app
