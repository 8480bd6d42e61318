#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace ivra::backend {
class Session;
}
namespace ivra::ui {
class Device;
}

namespace ivra::lectures {

class LectureRecordingService;

// Where a page finds the recording service when it opens the sheet: the service is made on
// first use, as it takes the microphone and follows the app's life cycle.
using RecorderSource = std::function<LectureRecordingService &()>;

// Opens the recording sheet over context's page, as the recordings tab does, recording with
// recorder, for session's student, its taps felt and the screen kept on with device; completes
// when it closes. Closing it in any way stops a recording it started.
QCoro::Task<> showRecordingSheet(
    QWidget *context, LectureRecordingService *recorder, const backend::Session *session, ui::Device *device);

} // namespace ivra::lectures
