#pragma once

#include <QDateTime>
#include <QString>

namespace ivra::lectures {

// A lecture's length from its "timer" in milliseconds: "45 s" below a minute, else "12 min",
// "1 h 05 min"; empty for zero or less. Minutes and seconds round halves away from zero.
[[nodiscard]] QString lectureLengthText(qint64 milliseconds);

// A lecture's day as the interface language writes a short month, day and year ("Jan 5, 2026").
[[nodiscard]] QString lectureDateText(const QDateTime &time);

} // namespace ivra::lectures
