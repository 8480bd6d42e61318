#pragma once

#include <QPainterPath>
#include <QPointF>

#include <vector>

namespace ivra::whiteboard {

// One sub-path of a path, flattened for sampling at distances along it. Curves become short
// chords (a few units each), close enough for strokes that are wobbled afterwards anyway.
class Contour {
public:
    struct Sample {
        QPointF position;
        QPointF tangent; // unit length
    };

    // The contours of a path, in order; empty sub-paths (a lone move) are left out.
    [[nodiscard]] static std::vector<Contour> of(const QPainterPath &path);

    [[nodiscard]] double length() const { return m_length; }
    [[nodiscard]] bool closed() const { return m_closed; }

    // Distances rise between calls except when the walk starts again from the beginning; the
    // cursor makes a pass over n samples linear. Clamped to 0..length().
    [[nodiscard]] Sample at(double distance) const;

private:
    std::vector<QPointF> m_points;
    std::vector<double> m_ends; // distance at the end of segment i (m_points[i] to m_points[i + 1])
    double m_length = 0;
    bool m_closed = false;
    mutable size_t m_cursor = 0;
};

} // namespace ivra::whiteboard
