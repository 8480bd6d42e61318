#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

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

// Between the date and the length in a shared lecture's subtitle.
inline const QString kLectureShareSeparator = QStringLiteral("  ·  ");

// What a lecture share sends: the summary, else the transcript, marked as one.
struct LectureShareText {
    QString text;
    bool transcript = false;
};

// The summary when it is not blank, else the transcript when that is not blank, else nothing.
[[nodiscard]] std::optional<LectureShareText> lectureShareText(const QString &summary, const QString &transcript);

// Shares the text of record as a lecture PDF under record's title and subtitle, kept with
// media's save dialog and opened with device's launcher, anchored on anchor; when the PDF fails
// (logged), as plain text with the footer on device's share sheet, while the anchor is still there.
QCoro::Task<> shareLectureText(
    QWidget *anchor, LectureShareText text, backend::RecordingRecord record, ui::Device *device, media::Media *media);

} // namespace ivra::lectures
