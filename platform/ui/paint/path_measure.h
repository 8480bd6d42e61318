#pragma once

#include <QPainterPath>
#include <QPointF>

#include <optional>
#include <vector>

namespace ivra::ui {

// Lengths along a path and pieces of it by distance, for strokes drawn progressively. The
// distance runs through all sub-paths in order (a gap between sub-paths adds nothing). Curves
// stay curves in extracted pieces.
class PathMeasure {
public:
    struct Tangent {
        QPointF position;
        QPointF vector; // unit length, along the direction of travel
        [[nodiscard]] double angle() const; // radians, 0 along +x, clockwise on screen
    };

    explicit PathMeasure(const QPainterPath &path);

    [[nodiscard]] double length() const { return m_length; }
    [[nodiscard]] int contourCount() const { return int(m_contourLengths.size()); }
    [[nodiscard]] double contourLength(int contour) const { return m_contourLengths.at(contour); }

    // Distances are clamped to 0..length(); an empty path gives no tangent.
    [[nodiscard]] std::optional<Tangent> tangentAt(double distance) const;
    [[nodiscard]] QPointF pointAt(double distance) const;
    // The part between the two distances, each sub-path piece starting with a move.
    [[nodiscard]] QPainterPath extractPath(double from, double to) const;

private:
    struct Segment {
        bool cubic = false;
        QPointF p[4]; // line: p[0] to p[1]
        int contour = 0;
        double start = 0; // distance along the whole path where it begins
        double length = 0;
    };

    [[nodiscard]] static double tAt(const Segment &segment, double local);
    [[nodiscard]] const Segment *segmentAt(double distance) const;
    static void addPiece(QPainterPath &out, const Segment &segment, double t0, double t1, bool moveFirst);

    std::vector<Segment> m_segments;
    std::vector<double> m_contourLengths;
    double m_length = 0;
};

} // namespace ivra::ui
