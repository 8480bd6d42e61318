#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace ivra::backend {
class RecordingRecord;
}
namespace ivra::media {
class Media;
}
namespace ivra::ui {
class Device;
}

namespace ivra::lectures {

// Shares a recording's summary (else its transcript) as a PDF kept with media's save dialog and
// opened with device's launcher, anchored on context; plain text on device's share sheet when the
// PDF cannot be made; a toast when the lecture has no text yet. The tap is felt with device's
// haptics.
QCoro::Task<> ivraShareLecturePdf(
    QWidget *context, backend::RecordingRecord record, ui::Device *device, media::Media *media);

} // namespace ivra::lectures
