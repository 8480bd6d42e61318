/*
 * Formats a length as seconds, minutes or hours with minutes, by its size.
 */
#include "lecture_length.h"

#include <cmath>

namespace ivra::lectures {

QString lectureLengthText(qint64 milliseconds)
{
    if (milliseconds <= 0)
        return {};
    if (milliseconds < 60'000)
        return QString::number(std::llround(double(milliseconds) / 1000.0)) + QStringLiteral(" s");
    // Rounded before the hour test: 3'599'000 ms gives 60 and reads "1 h 00 min".
    const auto minutes = qint64(std::llround(double(milliseconds) / 60000.0));
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min");
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace ivra::lectures
