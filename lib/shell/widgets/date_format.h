#pragma once

#include <QDateTime>
#include <QString>

namespace ivra::shell {

// With the format "relative", how long ago the time was in words in that locale (see
// relativeTimeText), measured against the app clock. Any other format is a date pattern
// ("d MMM y", "EEEE h:mm a") applied to the local time in the given locale. An invalid time
// gives the empty text.
[[nodiscard]] QString dateTimeFormat(const QString &format, const QDateTime &dateTime, const QString &locale = {});

// Milliseconds since the epoch divided by 1000, rounded to the nearest whole second (halves
// away from zero).
[[nodiscard]] qint64 secondsSinceEpoch(const QDateTime &dateTime);

} // namespace ivra::shell
