#pragma once

#include <QDateTime>
#include <QString>

namespace ivra {
class Clock;
}

namespace ivra::shell {

// A date pattern ("d MMM y", "EEEE h:mm a") applied to the local time in the given locale, its
// digits Western in every language (Arabic's own among them). An invalid time gives the empty
// text.
[[nodiscard]] QString dateTimeFormat(const QString &pattern, const QDateTime &dateTime, const QString &locale = {});

// How long ago the time was by clock, in words in that locale (see relativeTimeText). An invalid
// time gives the empty text.
[[nodiscard]] QString relativeDateTime(const QDateTime &dateTime, const QString &locale, const Clock &clock);

// Milliseconds since the epoch divided by 1000, rounded to the nearest whole second (halves
// away from zero).
[[nodiscard]] qint64 secondsSinceEpoch(const QDateTime &dateTime);

} // namespace ivra::shell
