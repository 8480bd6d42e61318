#pragma once

#include <QDateTime>

namespace ivra::base {

// A span between two date-times, each keeping whether it is UTC or local.
struct DateTimeRange {
    QDateTime start;
    QDateTime end;
    friend bool operator==(const DateTimeRange &, const DateTimeRange &) = default;
};

} // namespace ivra::base
