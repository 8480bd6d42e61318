#pragma once

#include <QPainterPath>
#include <QPointF>

#include <vector>

namespace ivra::whiteboard {

// One sub-path flattened for sampling at distances along it. Curves become short chords (a few
// units each), close enough for strokes that are wobbled afterwards anyway. A contour is filled
// again and again: its storage stays, so walking a shape allocates nothing once it has grown.
class Contour {
public:
    struct Sample {
        QPointF position;
        QPointF tangent; // unit length
    };

    void moveTo(QPointF p);
    void lineTo(QPointF p);
    // A chord whose length is known already (a mirrored copy of one measured before).
    void lineTo(QPointF p, double length);
    void cubicTo(QPointF c1, QPointF c2, QPointF end);

    // A curve's chords as cubicTo makes them, with the distance along the curve to each point.
    // Shapes that repeat one arc mirrored (ellipses, rounded corners) measure it once.
    struct Chords {
        static constexpr int kMax = 64;
        int count = 0; // chords; points[0] is the curve's start
        QPointF points[kMax + 1];
        double lengths[kMax + 1]; // lengths[k]: the chord from points[k - 1] to points[k]
        double ends[kMax + 1]; // ends[0] = 0
    };
    static void chordsOf(QPointF p0, QPointF c1, QPointF c2, QPointF end, Chords &out);

    // Calls visit(contour) for each sub-path of path, in order, skipping empty ones (a lone move);
    // scratch is the contour filled each time.
    template <typename Visit> static void forEach(const QPainterPath &path, Contour &scratch, const Visit &visit);

    [[nodiscard]] bool isEmpty() const { return m_points.size() < 2; }
    [[nodiscard]] double length() const { return m_length; }
    [[nodiscard]] bool closed() const;

    // Distances rise between calls except when the walk starts again from the beginning; the
    // cursor makes a pass over n samples linear. Clamped to 0..length(). A distance on a chord's
    // end, give or take kTie, takes that chord: samples that fall on a corner by symmetry take
    // the same side however their distances were rounded.
    [[nodiscard]] Sample at(double distance) const;
    static constexpr double kTie = 1e-9;

private:
    // The elements of path from i up to the next move; returns the index of that move.
    int takeSubPath(const QPainterPath &path, int i);

    std::vector<QPointF> m_points;
    std::vector<double> m_ends; // distance at the end of segment i (m_points[i] to m_points[i + 1])
    double m_length = 0;
    mutable size_t m_cursor = 0;
};

template <typename Visit> void Contour::forEach(const QPainterPath &path, Contour &scratch, const Visit &visit)
{
    for (int i = 0; i < path.elementCount();) {
        i = scratch.takeSubPath(path, i);
        if (!scratch.isEmpty())
            visit(scratch);
    }
}

} // namespace ivra::whiteboard
