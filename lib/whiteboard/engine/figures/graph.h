#pragma once

#include "expr.h"
#include "fig.h"

#include <core/overloaded.h>
#include <core/value.h>

#include <whiteboard/api/lesson.h>

#include <QRectF>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace ivra::whiteboard {

namespace figures {

// A data range [low, high], low below high.
using GRange = std::array<double, 2>;

// What every graph item may carry.
struct GCommon {
    QString label;
    std::optional<InkColor> color; // nothing: the automatic colour
    std::optional<bool> dashed; // nothing: the kind's own default
};

// y = f(x), over [from, to] of the view when given.
struct GCurve : GCommon {
    ParsedExpr fn;
    QString src;
    std::optional<double> from;
    std::optional<double> to;
};

// A vertical (x = at) or horizontal (y = at) line across the plot.
struct GRule : GCommon {
    bool vertical = true;
    double at = 0;
};

struct GPoints : GCommon {
    std::vector<QPointF> pts; // data units
    QStringList labels;
    bool open = false;
    bool guides = false;
};

// A polyline, or with arrow a vector from its first point to its second.
struct GLine : GCommon {
    std::vector<QPointF> pts;
    bool arrow = false;
};

struct GPolygon : GCommon {
    std::vector<QPointF> pts;
    QStringList labels; // at the corners
    QStringList sides;
    bool fill = false;
};

// An arc from a0 to a1 degrees, or the full circle.
struct GArc : GCommon {
    QPointF center;
    double r = 0;
    double a0 = 0;
    double a1 = 0;
    bool full = false;
    bool fill = false;
};

// The angle p1, vertex, p3.
struct GAngle : GCommon {
    QPointF p1;
    QPointF vertex;
    QPointF p3;
    bool right = false;
};

// The region between fn and fn2 (or the x axis).
struct GArea : GCommon {
    ParsedExpr fn;
    std::optional<ParsedExpr> fn2;
    std::optional<double> from;
    std::optional<double> to;
};

// The tangent to fn at x = at.
struct GTangent : GCommon {
    ParsedExpr fn;
    double at = 0;
};

// A text at a data point.
struct GText : GCommon {
    QPointF pos;
    QString text;
};

// One drawable item of a graph.
using GItem = std::variant<GCurve, GRule, GPoints, GLine, GPolygon, GArc, GAngle, GArea, GTangent, GText>;

// The items drawn as functions of x, and the rest; between them every kind of GItem.
template <class T>
concept GPlottedKind = OneOf<T, GCurve, GArea, GTangent>;
template <class T>
concept GPlacedKind = OneOf<T, GRule, GPoints, GLine, GPolygon, GArc, GAngle, GText>;

[[nodiscard]] inline const GCommon &fgCommon(const GItem &item)
{
    // The reference is to the alternative held in item, not to a temporary.
    return std::visit(
        [](const GCommon &common) -> const GCommon & {
            return common; // NOLINT(bugprone-return-const-ref-from-parameter)
        },
        item);
}

// A graph block as read from its params.
struct GDesc {
    std::optional<GRange> x;
    std::optional<GRange> y;
    bool deg = false;
    std::vector<GItem> items;
    bool axes = true;
    bool numbers = true;
    bool grid = true;
    std::optional<bool> equal; // nothing: decided from the ranges
    QString xLabel;
    QString yLabel;
    QString caption;
    bool add = false;
};

} // namespace figures

// The coordinate frame of one drawn graph, kept by the board layout as its last graph so that a
// following graph can draw onto it. Screen units are board pixels, y downwards.
struct GraphFrame {
    figures::GDesc desc;
    double xMin = -5;
    double xMax = 5;
    double yMin = -5;
    double yMax = 5;
    double left = 0; // the plot rectangle
    double top = 0;
    double w = 1;
    double h = 1;
    bool pi = false; // x ticks are half-π multiples
    std::vector<double> xTicks;
    std::vector<double> yTicks;
    double xStep = 1;
    double boxL = 0; // the figure box labels stay inside
    double boxR = 0;
    double boxT = 0;
    double boxB = 0;
    std::vector<QRectF> rects; // taken by tick numbers, markers and labels
    std::vector<QPointF> dots; // taken by curves, lines and outlines
    int colorIx = 0;
    std::shared_ptr<const BoardText> xLab;
    std::shared_ptr<const BoardText> yLab;
    bool xLabAtTip = false;
    double ax = 0; // data x of the y axis
    double ay = 0; // data y of the x axis
    double endY = 0; // the cursor below the graph and its caption

    [[nodiscard]] double sx(double x) const { return left + (x - xMin) / (xMax - xMin) * w; }
    [[nodiscard]] double sy(double y) const { return top + h - (y - yMin) / (yMax - yMin) * h; }
    [[nodiscard]] QPointF at(QPointF p) const { return { sx(p.x()), sy(p.y()) }; }
};

namespace figures {

using GFrame = GraphFrame;

// Where a label goes relative to its anchor: the compass points and the centre.
enum class Compass { ne, nw, se, sw, n, s, e, w, c };

// A label an item asks for, placed once every item of the graph is laid out: centred on a fixed
// point, beside a path, or around an anchor point.
struct GLabel {
    QString text;
    QColor color;
    double size = 23;
    std::optional<QPointF> centre;
    std::optional<Polyline> path;
    QPointF anchor;
    double gap = 8;
    std::vector<Compass> dirs; // tried first
};

// One item laid out: fills fade in first, then each stroke part, then the placed labels.
struct GRes {
    std::vector<FigPart> parts;
    std::vector<FigPart> fills;
    std::vector<GLabel> labels;
    std::vector<FigText> texts;
};

// Reading the block.
[[nodiscard]] GDesc fgParseGraph(const Value &params);
[[nodiscard]] std::optional<GRange> fgParseRange(const Value &value);
[[nodiscard]] std::optional<GItem> fgParseGraphItem(const Value &value, bool deg);
[[nodiscard]] std::optional<QPointF> fgPoint(const Value &value);
[[nodiscard]] std::vector<QPointF> fgPoints(const Value &value);

// Ranges and the frame.
[[nodiscard]] std::array<GRange, 2> fgGraphRanges(const GDesc &desc);
[[nodiscard]] bool fgRangeOk(const GRange &range);
[[nodiscard]] GRange fgPadRange(double low, double high, double fraction);
GRange &fgWithZero(GRange &range);
// The frame at the cursor; the cursor does not move.
[[nodiscard]] GFrame fgMakeGraphFrame(Fig &fig, const GDesc &desc);
// Marks points every step along the polyline as taken, for the labels.
void fgOccupyPoly(GFrame &frame, const Polyline &points, double step);
// The points at distance 0, step, 2·step, … along the polyline, up to its length; nothing for a
// polyline longer than 20000 or not finite.
[[nodiscard]] Polyline fgPolySamples(const Polyline &points, double step);
// The points fgPolyAt gives at each of the increasing distances, in one walk.
[[nodiscard]] Polyline fgPolyPointsAt(const Polyline &points, const std::vector<double> &distances);

// Axes, grid, ticks and numbers.
void fgDrawGraphFrame(Fig &fig, GFrame &frame);
// The label of k half-π units: 0, π/2, π, 3π/2, 2π, -π/2, ...
[[nodiscard]] QString figFmtPi(long long k);
[[nodiscard]] WbTextStyle fgNumStyle(const QString &text);
[[nodiscard]] WbTextStyle fgLabelStyle(const QString &text);

// Items.
[[nodiscard]] GRes fgLayoutGraphItem(Fig &fig, GFrame &frame, const GItem &item);
[[nodiscard]] QColor fgColorFor(
    const Fig &fig, GFrame &frame, const GCommon &item, std::optional<InkColor> fallback = std::nullopt);
[[nodiscard]] std::vector<Polyline> fgCurvePieces(
    const GFrame &frame, const ParsedExpr &fn, std::optional<double> from, std::optional<double> to);
[[nodiscard]] std::optional<std::array<QPointF, 2>> fgClipSeg(
    QPointF a, QPointF b, double l, double t, double r, double bm);
[[nodiscard]] std::vector<Polyline> fgClipPoly(const Polyline &pts, double l, double t, double r, double bm);
// Clipped to the plot grown by 1 with axes; whole without.
[[nodiscard]] std::vector<Polyline> fgClipToPlot(const GFrame &frame, const Polyline &pts);
[[nodiscard]] std::vector<Polyline> fgDashes(const Polyline &pts, double dash, double gap);
[[nodiscard]] FigPart fgDot(QPointF c, const QColor &color, bool open);
[[nodiscard]] bool fgInPlot(const GFrame &frame, QPointF p);
// The N + 1 points of an arc or circle, screen units.
[[nodiscard]] Polyline fgArcPoints(const GFrame &frame, const GArc &item);
// One per kind: the curve kinds in graph_items.cpp, the point-based ones in graph_shapes.cpp.
void fgLayoutItem(Fig &fig, GFrame &frame, const GCurve &item, GRes &res);
void fgLayoutItem(Fig &fig, GFrame &frame, const GRule &item, GRes &res);
void fgLayoutItem(Fig &fig, GFrame &frame, const GArea &item, GRes &res);
void fgLayoutItem(Fig &fig, GFrame &frame, const GTangent &item, GRes &res);
void fgLayoutItem(Fig &fig, GFrame &frame, const GText &item, GRes &res);
void fgLayoutItem(Fig &fig, GFrame &frame, const GPoints &item, GRes &res);
void fgLayoutItem(Fig &fig, GFrame &frame, const GLine &item, GRes &res);
void fgLayoutItem(Fig &fig, GFrame &frame, const GPolygon &item, GRes &res);
void fgLayoutItem(Fig &fig, GFrame &frame, const GArc &item, GRes &res);
void fgLayoutItem(Fig &fig, GFrame &frame, const GAngle &item, GRes &res);

// Labels and emission.
void fgEmitGraphItems(Fig &fig, GFrame &frame, const std::vector<GItem> &items);
[[nodiscard]] QPointF fgPlaceLabel(
    GFrame &frame, const BoardText &painter, QPointF anchor, double gap, const std::vector<Compass> &dirs);
[[nodiscard]] bool fgRectFree(const GFrame &frame, const QRectF &r);

} // namespace figures

} // namespace ivra::whiteboard
