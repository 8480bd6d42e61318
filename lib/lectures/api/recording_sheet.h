#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace ivra::lectures {

// Opens the recording sheet over context's page, as the recordings tab does; completes when it
// closes. Closing it in any way stops a recording it started.
QCoro::Task<> showRecordingSheet(QWidget *context);

} // namespace ivra::lectures
