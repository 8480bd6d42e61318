#pragma once

#include "fig.h"

#include <QPainterPath>

#include <vector>

namespace ivra::whiteboard::figures {

// Figure coordinates beyond this (or not finite) are dropped wherever they occur.
inline constexpr double kMaxCoordinate = 100000;

[[nodiscard]] bool usable(double v);
[[nodiscard]] bool usable(QPointF p);

// A point on a polyline with the unit tangent of the segment it lies on.
struct FgAt {
    double x = 0;
    double y = 0;
    double tx = 1;
    double ty = 0;
};

// A hand-drawn polyline along the points: offset sideways by two sines and a drift, sampled
// every stepLength. An open line runs from its first to its last point; a closed one runs
// round once and overlaps its start by the overlap fraction, lifted a little.
[[nodiscard]] Polyline fgWobble(
    const Polyline &points, int seed, double amp, double stepLength, bool closed = false, double overlap = 0.06);
[[nodiscard]] Polyline fgLine(QPointF a, QPointF b, int seed, double amp);
// The shaft, then the two barbs, each its own stroke.
[[nodiscard]] std::vector<Polyline> fgArrow(QPointF a, QPointF b, int seed, double amp, double head);
[[nodiscard]] Polyline fgEllipse(int seed, double cx, double cy, double rx, double ry, double amp);
// n points on the circle from its rightmost point, clockwise on screen, not wobbled.
[[nodiscard]] Polyline fgCircle(double cx, double cy, double r, int n = 20);
[[nodiscard]] Polyline fgRoundRect(
    int seed, double left, double top, double width, double height, double amp, double radius);

[[nodiscard]] double fgPolyLength(const Polyline &points);
[[nodiscard]] FgAt fgPolyAt(const Polyline &points, double distance);
// True when every point is usable; an empty list is.
[[nodiscard]] bool fgPolyOk(const Polyline &points);

// Open curves through the midpoints of each polyline.
[[nodiscard]] QPainterPath fgSmoothPath(const std::vector<Polyline> &lines);
// Closed straight-edged outlines, non-zero fill.
[[nodiscard]] QPainterPath fgClosedPath(const std::vector<Polyline> &lines);
// Each part's fill (when it has one) before its stroke; unusable lines and areas dropped.
[[nodiscard]] std::vector<StrokePart> fgStrokeParts(const std::vector<FigPart> &parts);

} // namespace ivra::whiteboard::figures
