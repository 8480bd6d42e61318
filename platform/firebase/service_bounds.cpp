/*
 * Clamps numbers and times into fixed ranges before they are multiplied or added.
 */
#include "service_bounds.h"

#include <QRegularExpression>

#include <algorithm>

namespace ivra::firebase {

qint64 boundedWholeNumber(const Value &value, qint64 low, qint64 high, qint64 fallback)
{
    if (value.isInt())
        return std::clamp(value.toInt(), low, high);
    if (!value.isString())
        return fallback;
    // Text beyond 64 bits reads as not a number; its sign still says which end it meant.
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (ok)
        return std::clamp(number, low, high);
    static const QRegularExpression digits(QStringLiteral("^[-+]?[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return fallback;
    // Only digits that overflowed get here: "99999999999999999999" gives high, and the same with a
    // minus gives low.
    return text.startsWith(u'-') ? low : high;
}

qint64 boundedMicros(qint64 seconds, qint64 nanos)
{
    const qint64 s = std::clamp(seconds, kMinServiceSeconds, kMaxServiceSeconds);
    // Nanoseconds are cut to whole microseconds, so 2 s and 1999 ns give 2000001.
    return s * 1000000 + std::clamp<qint64>(nanos, 0, 999999999) / 1000;
}

Timestamp boundedMillisTime(const Value &value)
{
    // Clamping while still in milliseconds keeps the multiplication by 1000 within 64 bits;
    // unusable input gives 0.
    return Timestamp { boundedWholeNumber(value, kMinServiceMicros / 1000, kMaxServiceMicros / 1000, 0) * 1000 };
}

} // namespace ivra::firebase
