#pragma once

#include <QDateTime>
#include <QString>

namespace ivra::backend {
class RecordingRecord;
}

namespace ivra::lectures {

// A lecture's length from its "timer" in milliseconds: "45 s" while the seconds round to less
// than 60, else "12 min", "1 h 05 min"; empty for zero or less. Minutes and seconds round halves
// away from zero.
[[nodiscard]] QString lectureLengthText(qint64 milliseconds);

// A lecture's day as the interface language writes a short month, day and year ("Jan 5, 2026").
[[nodiscard]] QString lectureDateText(const QDateTime &time);

// The trimmed title, or "Lecture" in the interface language when it is blank.
[[nodiscard]] QString lectureTitle(const backend::RecordingRecord &record);

// The date and the length, the empty ones left out, joined by separator. Isolated, each part keeps
// its own order inside a right-to-left line ("1 h 05 min" would otherwise read "h 05 min 1"), and
// the line takes the interface's direction.
[[nodiscard]] QString lectureSubtitle(
    const backend::RecordingRecord &record, const QString &separator, bool isolated = false);

} // namespace ivra::lectures
