#pragma once

#include <home/api/home_services.h>

#include <core/change_notifier.h>

#include <QDateTime>

#include <qcoro/qcorotask.h>

#include <optional>

class QObject;

namespace ivra::home {

// The study streak: consecutive local calendar days on which the user opened the app, kept in
// the user's document. Static only.
class IvraStreak {
public:
    IvraStreak() = delete;

    // Preference: the local date (ISO) of the day the completed count belongs to.
    static constexpr auto kCountDayKey = "ivra_todays_completed_day";

    // Records today's visit at most once per user and day in this run, clears the day's
    // completed count on a new day and refreshes the widgets while context (if given) still
    // exists. Completes with the new streak, or none when nothing was recorded. Calls made
    // while one runs share its result.
    static QCoro::Task<std::optional<qint64>> markVisit(QObject *context, HomeServices services);

    // The streak after a visit now, given the stored one and the last visit.
    [[nodiscard]] static qint64 next(qint64 streak, const std::optional<QDateTime> &last, const QDateTime &now);
    // Calendar days from a's date to b's date, each as it stands; negative when b's is earlier.
    [[nodiscard]] static qint64 daysBetween(const QDateTime &a, const QDateTime &b);

    // Raised by one after every recorded visit.
    [[nodiscard]] static ValueNotifier<qint64> &changed();

    // Forgets today's recorded visit, as a new run of the app would (tests).
    static void resetDayKey();
};

} // namespace ivra::home
