#pragma once

#include "payload.h"
#include "phase.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <array>
#include <optional>

namespace ivra::widgets {

// The streak as a widget shows it at an entry's date: the program judges the stored count
// itself, since the app only updates it while it runs.
struct IvraStreak {
    qint64 count = 0; // 0 for lost and signedOut, at least 1 otherwise
    IvraPhase phase = IvraPhase::signedOut;
    std::array<bool, 7> lit {}; // index 0 is six days before the entry's day, 6 the day itself
    QStringList labels; // the weekday letter of each window day

    // calendar: the time zone whose days count (the device's for the views).
    [[nodiscard]] static IvraStreak make(
        const std::optional<IvraPayload> &payload, const QDateTime &date, const QTimeZone &calendar);

    friend bool operator==(const IvraStreak &, const IvraStreak &) = default;
};

// Phases turn from open to evening at this hour.
inline constexpr int kEveningHour = 18;

// "YYYY-MM-DD" (leading zeros optional) as a date; none unless exactly three numbers.
[[nodiscard]] std::optional<QDate> ivraVisitDay(const QString &lastVisit);

} // namespace ivra::widgets
