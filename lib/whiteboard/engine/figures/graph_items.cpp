// Laying out one graph item: its colour, and the curve kinds (functions, areas, tangents and
// vertical or horizontal lines) and texts; the point-based kinds are in graph_shapes.cpp.
#include "fig_geometry.h"
#include "figure_helpers.h"
#include "graph.h"

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard::figures {

namespace {

// An area's outline takes this many steps along x.
constexpr int kAreaSteps = 60;
// The tangent's slope is a central difference over this share of the x range either side.
constexpr double kSlopeStep = 0.0001;

// Divides by the number of points, so the list must not be empty; the area layout calls it only
// after at least two samples have survived.
QPointF mean(const Polyline &points)
{
    QPointF sum;
    for (const QPointF &p : points)
        sum += p;
    return sum / double(points.size());
}

// Gives back a list in both cases, so callers can append or assign the result without asking
// whether the line was dashed.
std::vector<Polyline> dashedIf(Polyline line, bool dashed)
{
    if (dashed)
        return fgDashes(line, 9, 7);
    return { std::move(line) };
}

} // namespace

void fgLayoutItem(Fig &fig, GFrame &frame, const GCurve &item, GRes &res)
{
    // The colour is taken before the check for visible pieces, so an uncoloured curve that shows
    // nothing still uses up its turn in the rotation.
    const QColor colour = fgColorFor(fig, frame, item);
    const std::vector<Polyline> pieces = fgCurvePieces(frame, item.fn, item.from, item.to);
    if (pieces.empty())
        return;
    FigPart part { {}, colour, 3.0 };
    // Space is claimed with the exact piece, while the drawn line is the wobbled one. Dashing
    // comes after the wobble, so the dashes follow one hand-drawn line. An unset "dashed" counts
    // as solid here.
    for (const Polyline &piece : pieces) {
        fgOccupyPoly(frame, piece, 6);
        for (Polyline &line : dashedIf(fgWobble(piece, fig.nextSeed(), 0.5, 7), item.dashed == true))
            part.lines.push_back(std::move(line));
    }
    res.parts.push_back(std::move(part));
    if (item.label.isEmpty())
        return;
    // The label goes along the longest visible piece; on a tie the earlier one stays. The pointer
    // is valid because an empty list has already returned.
    const Polyline *longest = &pieces.front();
    double longestLength = fgPolyLength(*longest);
    for (const Polyline &piece : pieces) {
        if (const double length = fgPolyLength(piece); length > longestLength) {
            longest = &piece;
            longestLength = length;
        }
    }
    GLabel label { item.label, colour, 23 };
    label.path = *longest;
    res.labels.push_back(std::move(label));
}

void fgLayoutItem(Fig &fig, GFrame &frame, const GArea &item, GRes &res)
{
    const QColor colour = fgColorFor(fig, frame, item, InkColor::brand);
    // Limits can narrow the plot's x range but never widen it: with a plot from -5 to 5, limits 0
    // and 8 give 0 to 5. A missing or infinite limit means the plot's edge.
    const double lo = item.from && std::isfinite(*item.from) ? std::max(frame.xMin, *item.from) : frame.xMin;
    const double hi = item.to && std::isfinite(*item.to) ? std::min(frame.xMax, *item.to) : frame.xMax;
    // Written as a negation so that a NaN bound is turned away together with reversed or empty
    // intervals.
    if (!(hi > lo))
        return;
    Polyline upper;
    Polyline lower;
    for (int k = 0; k <= kAreaSteps; ++k) {
        const double x = lo + (hi - lo) * k / kAreaSteps;
        const double y1 = item.fn.eval(x);
        const double y2 = item.fn2 ? item.fn2->eval(x) : 0;
        // A sample is dropped from both edges at once, so upper and lower keep the same length.
        if (!std::isfinite(y1) || !std::isfinite(y2))
            continue;
        // Values beyond the y range are flattened onto the plot's edge, which keeps the fill
        // inside the plot.
        upper.emplace_back(frame.sx(x), frame.sy(std::clamp(y1, frame.yMin, frame.yMax)));
        lower.emplace_back(frame.sx(x), frame.sy(std::clamp(y2, frame.yMin, frame.yMax)));
    }
    if (upper.size() < 2)
        return;
    Polyline outline = upper;
    // The lower edge is added backwards, right to left, so the outline runs round the area instead
    // of jumping across it.
    outline.insert(outline.end(), lower.rbegin(), lower.rend());
    res.fills.push_back({ {}, colour, 0, fgAlpha(colour, 0.17), std::move(outline), false });
    if (item.label.isEmpty())
        return;
    GLabel label { item.label, colour, 22 };
    label.centre = (mean(upper) + mean(lower)) / 2;
    res.labels.push_back(std::move(label));
}

void fgLayoutItem(Fig &fig, GFrame &frame, const GTangent &item, GRes &res)
{
    const QColor colour = fgColorFor(fig, frame, item, InkColor::orange);
    const ParsedExpr &fn = item.fn;
    const double x0 = item.at;
    const double y0 = fn.eval(x0);
    // The step scales with the plot: for x from -10 to 10 it is 0.002, so the slope is taken over
    // 0.004.
    const double hs = (frame.xMax - frame.xMin) * kSlopeStep;
    const double m = (fn.eval(x0 + hs) - fn.eval(x0 - hs)) / (2 * hs);
    // Also catches a function that has no finite value just beside the point, where no slope can
    // be had.
    if (!std::isfinite(y0) || !std::isfinite(m))
        return;
    // The line is y0 + m(x - x0), taken at both x edges and then clipped. For x² at 2, y0 and m
    // are 4, so the end at x = -5 has y = -24.
    const std::vector<Polyline> pieces = fgClipToPlot(frame,
        { frame.at({ frame.xMin, y0 + m * (frame.xMin - x0) }), frame.at({ frame.xMax, y0 + m * (frame.xMax - x0) }) });
    FigPart part { {}, colour, 2.6 };
    for (const Polyline &piece : pieces) {
        fgOccupyPoly(frame, piece, 7);
        part.lines.push_back(fgWobble({ piece.front(), piece.back() }, fig.nextSeed(), 0.6, 14));
    }
    if (!part.lines.empty())
        res.parts.push_back(std::move(part));
    const QPointF touch = frame.at({ x0, y0 });
    // The line may cross the plot while the touching point lies outside it, so the dot has its own
    // check. Its square in frame.rects keeps labels off it.
    if (fgInPlot(frame, touch)) {
        res.parts.push_back(fgDot(touch, colour, false));
        frame.rects.emplace_back(touch - QPointF(7, 7), touch + QPointF(7, 7));
    }
    if (!item.label.isEmpty() && !pieces.empty()) {
        GLabel label { item.label, colour, 22 };
        label.path = pieces.front();
        res.labels.push_back(std::move(label));
    }
}

// Dashed unless the lesson says "dashed": false.
void fgLayoutItem(Fig &fig, GFrame &frame, const GRule &item, GRes &res)
{
    // Does not go through fgColorFor, so a rule never takes a turn in the colour rotation.
    const QColor colour = item.color ? fgRoleColor(fig, *item.color) : Fig::ink(0.6);
    const double v = item.at;
    const bool vertical = item.vertical;
    if (vertical ? v < frame.xMin || v > frame.xMax : v < frame.yMin || v > frame.yMax)
        return;
    // Screen y grows downwards: a vertical rule runs from the plot's bottom to its top, which
    // makes p2 the upper end that the label hangs from.
    const QPointF p1 = vertical ? QPointF(frame.sx(v), frame.top + frame.h) : QPointF(frame.left, frame.sy(v));
    const QPointF p2 = vertical ? QPointF(frame.sx(v), frame.top) : QPointF(frame.left + frame.w, frame.sy(v));
    fgOccupyPoly(frame, { p1, p2 }, 8);
    res.parts.push_back({ dashedIf(fgLine(p1, p2, fig.nextSeed(), 0.5), item.dashed != false), colour, 2.0 });
    if (item.label.isEmpty())
        return;
    GLabel label { item.label, colour, 21 };
    label.gap = 7;
    if (vertical) {
        label.anchor = { p2.x(), frame.top + 14 };
        label.dirs = { Compass::e, Compass::w, Compass::se, Compass::sw };
    } else {
        // Anchored near the right end, with the directions that lead back to the left tried first,
        // so the text stays over the plot.
        label.anchor = { frame.left + frame.w - 10, p1.y() };
        label.dirs = { Compass::nw, Compass::sw, Compass::n, Compass::s };
    }
    res.labels.push_back(std::move(label));
}

void fgLayoutItem(Fig &fig, GFrame &frame, const GText &item, GRes &res)
{
    GLabel label { item.text, item.color ? fgRoleColor(fig, *item.color) : Fig::ink(), 23 };
    label.centre = frame.at(item.pos);
    res.labels.push_back(std::move(label));
}

QColor fgColorFor(const Fig &fig, GFrame &frame, const GCommon &item, std::optional<InkColor> fallback)
{
    // The item's own colour wins, then the kind's fallback. Only the rotation moves colorIx on: of
    // three curves with just the second coloured, the first gets brand and the third orange.
    if (item.color)
        return fgRoleColor(fig, *item.color);
    if (fallback)
        return fgRoleColor(fig, *fallback);
    static constexpr InkColor kRotation[]
        = { InkColor::brand, InkColor::orange, InkColor::green, InkColor::blue, InkColor::red };
    const InkColor role = kRotation[frame.colorIx % 5];
    ++frame.colorIx;
    return fgRoleColor(fig, role);
}

GRes fgLayoutGraphItem(Fig &fig, GFrame &frame, const GItem &item)
{
    GRes res;
    // Overload resolution picks the layout for the kind held, so a new kind in GItem needs its own
    // fgLayoutItem or this does not compile.
    std::visit([&](const auto &kind) { fgLayoutItem(fig, frame, kind, res); }, item);
    return res;
}

} // namespace ivra::whiteboard::figures
