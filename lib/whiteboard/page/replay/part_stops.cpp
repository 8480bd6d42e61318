/*
 * Divides the slider's track among the parts and finds the part start nearest to a point, as plain
 * arithmetic without any widget.
 */
#include "part_stops.h"

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard {

namespace {
constexpr double kMinSegment = 36;
}

QList<double> partStops(const QList<int> &counts, double width)
{
    const qsizetype n = counts.size();
    if (n == 0 || width <= 0)
        return QList<double>(n + 1, 0.0);
    // Counts 1 and 3 on 300 px: 36 each leaves 228, shared 1 to 3, so the stops are 0, 93 and 300.
    const double minSeg = std::min(kMinSegment, width / double(n));
    const double rest = width - minSeg * double(n);
    double total = 0;
    for (const int count : counts)
        total += std::max(1, count);
    QList<double> stops { 0.0 };
    for (const int count : counts)
        stops << stops.back() + minSeg + rest * std::max(1, count) / total;
    // Pins the end exactly, free of the rounding collected in the sum.
    stops.back() = width;
    return stops;
}

int nearestStop(const QList<double> &stops, double x)
{
    int best = 0;
    for (int i = 1; i < int(stops.size()) - 1; ++i) {
        if (std::abs(stops[i] - x) < std::abs(stops[best] - x))
            best = i;
    }
    return best;
}

} // namespace ivra::whiteboard
