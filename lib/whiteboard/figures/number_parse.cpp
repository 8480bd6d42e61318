/*
 * Turns a figure spec's value into a double, reading text with the C locale so the decimal mark is
 * a point whatever the system's language.
 */
#include "number_parse.h"

#include <QLocale>

#include <cmath>

namespace ivra::whiteboard::figures {

std::optional<double> parseNumber(const Value &value)
{
    if (value.isNumber()) {
        const double v = value.toDouble();
        return std::isnan(v) ? std::nullopt : std::optional(v);
    }
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(value.toString().trimmed(), &ok);
    // The parser accepts "nan" as a success, so ok alone would let it through.
    return ok && !std::isnan(v) ? std::optional(v) : std::nullopt;
}

} // namespace ivra::whiteboard::figures
