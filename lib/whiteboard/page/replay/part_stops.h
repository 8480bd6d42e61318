#pragma once

#include <QList>

namespace ivra::whiteboard {

// The n + 1 positions that cut a track of length width into one segment per part: each part
// gets at least 36 px when the track is long enough (else an equal share), and the rest in
// proportion to its steps (a part counts at least one). All zeros without parts or width.
[[nodiscard]] QList<double> partStops(const QList<int> &counts, double width);

// The part whose start is nearest to x; ties keep the lower part and the track's end never wins.
[[nodiscard]] int nearestStop(const QList<double> &stops, double x);

} // namespace ivra::whiteboard
