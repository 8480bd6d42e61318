/*
 * Works out the streak to show from the stored count and the day of the last visit.
 * IvraStreak::make turns the date into a calendar day in the given zone, fills the seven weekday
 * labels, and then lets the gap in days since the visit decide phase, count and lit days.
 * ivraVisitDay supplies the visit day, and without a readable one a signed-in user's streak counts
 * as lost.
 */
#include "streak.h"

#include <QRegularExpression>

#include <algorithm>

namespace ivra::widgets {

namespace {

const QStringList &englishLetters()
{
    static const QStringList letters { "M", "T", "W", "T", "F", "S", "S" };
    return letters;
}

// The pattern rejects surrounding spaces and other characters; ok then turns false for digits that
// overflow 64 bits.
std::optional<qint64> wholeNumber(const QString &piece)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (!digits.match(piece).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 number = piece.toLongLong(&ok, 10);
    return ok ? std::optional(number) : std::nullopt;
}

} // namespace

std::optional<QDate> ivraVisitDay(const QString &lastVisit)
{
    QList<qint64> numbers;
    for (const QString &piece : lastVisit.split(u'-', Qt::SkipEmptyParts)) {
        if (const std::optional<qint64> number = wholeNumber(piece))
            numbers << *number;
    }
    // Bounds the numbers before they are narrowed to int. The dash is the separator, so no piece
    // can be negative. "2024-5-1" passes, while "2024-05-01T10:00" yields only two numbers and
    // gives none.
    if (numbers.size() != 3 || numbers[1] > 12 || numbers[2] > 31 || qAbs(numbers[0]) > 1000000)
        return std::nullopt;
    const QDate day { int(numbers[0]), int(numbers[1]), int(numbers[2]) };
    // Catches days the bounds let through, such as 30 February.
    return day.isValid() ? std::optional(day) : std::nullopt;
}

IvraStreak IvraStreak::make(const std::optional<IvraPayload> &payload, const QDateTime &date, const QTimeZone &calendar)
{
    const QDateTime local = date.toTimeZone(calendar);
    const QDate today = local.date();

    IvraStreak streak;
    // Any other number of labels would not match the Monday-first index below.
    const QStringList &letters = payload && payload->wd && payload->wd->size() == 7 ? *payload->wd : englishLetters();
    std::array<QDate, 7> window;
    for (int i = 0; i < 7; ++i) {
        const QDate day = today.addDays(i - 6);
        window[size_t(i)] = day.isValid() ? day : today;
        // dayOfWeek counts from Monday = 1, the letters run Monday first.
        streak.labels << letters.at(window[size_t(i)].dayOfWeek() - 1);
    }

    // Labels are already filled, so the early returns still give seven letters.
    if (!ivraSignedIn(payload))
        return streak;
    streak.phase = IvraPhase::lost;
    const qint64 base = std::max<qint64>(payload->streak.value_or(0), 0);
    const std::optional<QDate> visit = payload->lastVisit ? ivraVisitDay(*payload->lastVisit) : std::nullopt;
    if (!visit)
        return streak;

    // Calendar days, so a daylight-saving change in between does not shift the count.
    const qint64 gap = visit->daysTo(today);
    // One whole day was missed; count stays 0 and no day is lit.
    if (gap >= 2)
        return streak;
    // A visit today or yesterday is worth at least one day, even if the stored count is 0 or
    // negative.
    streak.count = std::max<qint64>(base, 1);
    // A visit dated after today, as after a time zone change, also counts as kept.
    if (gap <= 0)
        streak.phase = IvraPhase::kept;
    else
        streak.phase = local.time().hour() < kEveningHour ? IvraPhase::open : IvraPhase::evening;
    for (size_t i = 0; i < window.size(); ++i) {
        // d is how many days the window day lies before the visit. With a visit yesterday and a
        // count of 3, indexes 3, 4 and 5 are lit and today, at d = -1, stays dark.
        const qint64 d = window[i].daysTo(*visit);
        streak.lit[i] = d >= 0 && d < streak.count;
    }
    return streak;
}

} // namespace ivra::widgets
