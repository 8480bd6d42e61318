/*
 * Numbers are taken as they are and texts go through the expression parser, while anything else
 * leaves the NAN start value, which the last check turns into nothing.
 */
#include "number_parse.h"

#include "expr.h"

#include <cmath>

namespace ivra::whiteboard::figures {

std::optional<double> parseNumber(const Value &value)
{
    double number = NAN;
    if (value.isNumber()) {
        number = value.toDouble();
    } else if (value.isString()) {
        const auto parsed = parseExpr(value.toString());
        if (!parsed || parsed->usesX)
            return std::nullopt;
        number = parsed->eval(0);
    }
    if (std::isnan(number))
        return std::nullopt;
    return number;
}

} // namespace ivra::whiteboard::figures
