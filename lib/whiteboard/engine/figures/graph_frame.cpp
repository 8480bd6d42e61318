// A graph's ranges, scale and plot rectangle, with room for its tick numbers and axis labels.
#include "fig_geometry.h"
#include "fig_numbers.h"
#include "graph.h"

#include <whiteboard/engine/render/board_layout.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ivra::whiteboard::figures {

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
// Leaves at least 36 units free on each side of the box, the same inset that boxL and boxR use
// without axes.
constexpr double kSideReserve = 72;
constexpr double kBoxWithAxes = 620;
constexpr double kBoxWithoutAxes = 520;
constexpr double kXLabelWidth = 220;
constexpr double kYLabelWidth = 300;
// An x label up to this width stands beyond the arrow's tip and takes room from the right margin;
// a wider one goes below the axis and takes room from the bottom.
constexpr double kTipLabelWidth = 64;
// Keeps the plot's width above zero on a narrow board, since scales and tick counts are worked out
// from it.
constexpr double kMinPlotWidth = 40;
constexpr double kXTickSpacing = 64;
constexpr double kYTickSpacing = 54;
constexpr double kNumbersBelow = 33.65; // tick mark, gap and one line of tick numbers
constexpr int kCurveSamples = 80;
constexpr int kFittingPasses = 3;

bool isCurve(const GItem &item)
{
    return std::visit(
        Overloaded { [](const GPlottedKind auto &) { return true; }, [](const GPlacedKind auto &) { return false; } },
        item);
}

// Padded and pulled to zero with axes; one value gets ±5; nothing the default.
GRange autoRange(const std::vector<double> &values, bool axes)
{
    if (values.empty())
        return { -5, 5 };
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    if (!(*hi > *lo))
        return { values.front() - 5, values.front() + 5 };
    // With axes, the values 2 and 12 are padded by 1.2 to 0.8 and 13.2, and the low end is then
    // pulled to 0.
    GRange range = fgPadRange(*lo, *hi, axes ? 0.12 : 0.03);
    if (axes)
        fgWithZero(range);
    return range;
}

// The values of every curve over its part of the x range, 81 samples each.
std::vector<double> curveValues(const GDesc &desc, const GRange &x)
{
    std::vector<double> values;
    const auto sample = [&](const ParsedExpr &fn, std::optional<double> from, std::optional<double> to) {
        const double lo = from && std::isfinite(*from) ? std::max(x[0], *from) : x[0];
        const double hi = to && std::isfinite(*to) ? std::min(x[1], *to) : x[1];
        // A domain wholly outside the view would be sampled backwards, outside it.
        if (!(hi > lo))
            return;
        for (int i = 0; i <= kCurveSamples; ++i) {
            const double v = fn.eval(lo + (hi - lo) * i / kCurveSamples);
            if (std::isfinite(v))
                values.push_back(v);
        }
    };
    const Overloaded sampleItem {
        [&](const GCurve &curve) { sample(curve.fn, curve.from, curve.to); },
        [&](const GArea &area) {
            sample(area.fn, area.from, area.to);
            if (area.fn2)
                sample(*area.fn2, area.from, area.to);
        },
        [&](const GTangent &tangent) { sample(tangent.fn, std::nullopt, std::nullopt); },
        [](const GPlacedKind auto &) {},
    };
    for (const GItem &item : desc.items)
        std::visit(sampleItem, item);
    return values;
}

// Looks for the names anywhere in a curve's source text, ignoring case, so "asin" and "sinh" match
// as well. Areas and tangents do not count.
bool isTrig(const GItem &item)
{
    const auto *curve = std::get_if<GCurve>(&item);
    if (!curve)
        return false;
    const QString src = curve->src.toLower();
    for (const char *name : { "sin", "cos", "tan", "cot", "sec", "csc" }) {
        if (src.contains(QLatin1String(name)))
            return true;
    }
    return false;
}

// The tolerance accepts ends written as rounded decimals: 6.28 is 3.998 half pis and passes, while
// 3 is 1.91 and does not.
bool nearHalfPi(double v)
{
    const double units = v / kHalfPi;
    return std::abs(units - std::round(units)) <= 0.03;
}

// Widens the range about its middle to the span.
void widen(GRange &range, double span)
{
    const double mid = (range[0] + range[1]) / 2;
    range = { mid - span / 2, mid + span / 2 };
}

// The axis lies at zero if the range holds it, otherwise at the end nearest zero: 5 for 5 to 10,
// and -5 for -10 to -5.
double axisAt(const GRange &range)
{
    if (range[0] <= 0 && 0 <= range[1])
        return 0;
    return range[0] > 0 ? range[0] : range[1];
}

// Room between the box and the plot. With axes, left and bottom are first guesses that the fitting
// passes revise, while right and top stay as set.
struct Margins {
    double left;
    double right;
    double top;
    double bottom;
};

} // namespace

// An empty or reversed range fails because its span is not above 1e-9, and an end that is NaN or
// infinite fails as well. Callers replace a failing range with -5 to 5.
bool fgRangeOk(const GRange &range)
{
    const double span = range[1] - range[0];
    return std::isfinite(range[0]) && std::isfinite(range[1]) && span > 1e-9 && span < 1e12;
}

GRange fgPadRange(double low, double high, double fraction)
{
    double p = (high - low) * fraction;
    // Equal ends or a zero fraction would leave the range unpadded, so it then gets 1 on each
    // side.
    if (p == 0 || std::isnan(p))
        p = 1;
    return { low - p, high + p };
}

// Changes the range in place when zero is nearer than 60% of its span: 3 to 13 becomes 0 to 13,
// while 8 to 18 stays.
GRange &fgWithZero(GRange &range)
{
    const double span = range[1] - range[0];
    if (range[0] > 0 && 0.6 * span > range[0])
        range[0] = 0;
    if (range[1] < 0 && 0.6 * span > -range[1])
        range[1] = 0;
    return range;
}

// Settles x before y, because the curves are sampled over the final x range to find their heights.
// A range given in the description replaces the automatic one, but must still pass fgRangeOk.
std::array<GRange, 2> fgGraphRanges(const GDesc &desc)
{
    std::vector<double> xs;
    std::vector<double> ys;
    const auto add = [&](QPointF p) {
        xs.push_back(p.x());
        ys.push_back(p.y());
    };
    const auto addDomain = [&](std::optional<double> from, std::optional<double> to) {
        for (const std::optional<double> &end : { from, to })
            if (end && std::isfinite(*end))
                xs.push_back(*end);
    };
    const Overloaded addItem {
        [&](const OneOf<GPoints, GLine, GPolygon> auto &shape) {
            std::for_each(shape.pts.begin(), shape.pts.end(), add);
        },
        [&](const GAngle &angle) {
            add(angle.p1);
            add(angle.vertex);
            add(angle.p3);
        },
        [&](const GText &text) { add(text.pos); },
        [&](const GArc &arc) {
            // Two opposite corners of the square around the circle are enough to cover its extent
            // on both axes.
            add(arc.center - QPointF(arc.r, arc.r));
            add(arc.center + QPointF(arc.r, arc.r));
        },
        [&](const GRule &rule) { (rule.vertical ? xs : ys).push_back(rule.at); },
        [&](const GTangent &tangent) { xs.push_back(tangent.at); },
        [&](const OneOf<GCurve, GArea> auto &plot) { addDomain(plot.from, plot.to); },
    };
    for (const GItem &item : desc.items)
        std::visit(addItem, item);

    GRange x = desc.x ? *desc.x : autoRange(xs, desc.axes);
    // Curves in degrees with nothing to suggest an x range show one full turn.
    if (!desc.x && xs.empty() && desc.deg && std::any_of(desc.items.begin(), desc.items.end(), isCurve))
        x = { 0, 360 };
    if (!fgRangeOk(x))
        x = { -5, 5 };

    GRange y { -5, 5 };
    if (desc.y) {
        y = *desc.y;
    } else {
        std::vector<double> values = curveValues(desc, x);
        if (!values.empty()) {
            std::sort(values.begin(), values.end());
            const size_t n = values.size();
            // Leaving out the lowest and highest 4% keeps a few huge values near a pole from
            // flattening the rest. Of 81 sorted values, indexes 3 and 77 are taken; a single value
            // gives index 0 both times. Points and other placed shapes in ys still count in full.
            ys.push_back(values[size_t(std::floor(double(n) * 0.04))]);
            ys.push_back(values[size_t(std::ceil(double(n) * 0.96)) - 1]);
        }
        y = autoRange(ys, desc.axes);
    }
    if (!fgRangeOk(y))
        y = { -5, 5 };
    return { x, y };
}

void fgOccupyPoly(GFrame &frame, const Polyline &points, double step)
{
    const Polyline samples = fgPolySamples(points, step);
    frame.dots.insert(frame.dots.end(), samples.begin(), samples.end());
}

// Works out the layout without drawing or moving the cursor; fgGraph does both afterwards.
GFrame fgMakeGraphFrame(Fig &fig, const GDesc &desc)
{
    const auto ranges = fgGraphRanges(desc);
    GRange xr = ranges[0];
    GRange yr = ranges[1];
    const bool axes = desc.axes;
    const double W = fig.layout.width;
    const double cursor = fig.y();

    // The kinds that answer false are named too, so a new kind of item does not compile here until
    // someone decides which group it belongs to.
    const Overloaded drawsGeometry {
        [](const OneOf<GArc, GPolygon, GAngle> auto &) { return true; },
        [](const GLine &line) { return line.arrow; },
        [](const OneOf<GCurve, GRule, GPoints, GArea, GTangent, GText> auto &) { return false; },
    };
    const bool geometry = std::any_of(
        desc.items.begin(), desc.items.end(), [&](const GItem &item) { return std::visit(drawsGeometry, item); });
    const bool trig = std::any_of(desc.items.begin(), desc.items.end(), isTrig);
    const double ratio = (yr[1] - yr[0]) / (xr[1] - xr[0]);
    // An explicit setting wins, and a graph without axes is equal by default. Otherwise equal
    // scale is used only if the spans are already close: x from 0 to 10 with y from 0 to 8 has
    // ratio 0.8 and qualifies, while y from 0 to 20 qualifies only with geometry, whose shapes
    // would look distorted.
    const bool equal = desc.equal ? *desc.equal
        : !axes                   ? true
        : geometry                ? 0.25 < ratio && ratio < 2.2
                                  : 0.55 < ratio && ratio < 1.15;

    const double boxW = std::min(W - kSideReserve, axes ? kBoxWithAxes : kBoxWithoutAxes);
    const double xOff = (W - boxW) / 2;

    GFrame frame;
    frame.desc = desc;
    if (!desc.xLabel.isEmpty())
        frame.xLab = fig.tp(desc.xLabel, fgLabelStyle(desc.xLabel), kXLabelWidth);
    if (!desc.yLabel.isEmpty())
        frame.yLab = fig.tp(desc.yLabel, fgLabelStyle(desc.yLabel), kYLabelWidth);
    frame.xLabAtTip = frame.xLab && frame.xLab->width() <= kTipLabelWidth;
    // Ticks in pi need a trigonometric curve in radians, both ends near multiples of pi/2 and a
    // span of about pi or more, so that several labelled ticks fit.
    frame.pi = desc.numbers && trig && !desc.deg && nearHalfPi(xr[0]) && nearHalfPi(xr[1])
        && xr[1] - xr[0] >= 0.95 * std::numbers::pi;

    Margins m = axes ? Margins { 12, frame.xLabAtTip ? frame.xLab->width() + 20 : 20,
        frame.yLab ? std::max(16.0, frame.yLab->height() + 8) : 16, 12 }
                     : Margins { 52, 52, 40, 40 };

    double plotW = 0;
    double plotH = 0;
    double plotLeft = 0;
    double plotTop = 0;
    double xStep = 1;
    std::vector<double> xTicks;
    std::vector<double> yTicks;
    // Margins depend on the widths of the tick numbers, those on the steps, and the steps on the
    // plot size the margins leave. The loop repeats until left and bottom change by less than half
    // a unit or the passes run out.
    for (int pass = 0; pass < kFittingPasses; ++pass) {
        plotW = std::max(kMinPlotWidth, boxW - m.left - m.right);
        const double xSpan = xr[1] - xr[0];
        const double ySpan = yr[1] - yr[0];
        if (equal) {
            const double h = plotW * ySpan / xSpan;
            const double maxH = axes ? plotW * 1.1 : 400;
            const double minH = axes ? plotW * 0.38 : 60;
            if (h > maxH) {
                // The plot would be too tall, so x shows more instead. With plotW 500, x span 10
                // and y span 20, h is 1000 against a limit of 550; x widens to about 18.18 and
                // both axes get 27.5 screen units per unit.
                widen(xr, ySpan * plotW / maxH);
                plotH = maxH;
            } else if (h < minH) {
                // The opposite case: with plotW 500 and spans 10 and 2, h is 100 against a minimum
                // of 190, so y widens to 3.8.
                widen(yr, xSpan * minH / plotW);
                plotH = minH;
            } else {
                plotH = h;
            }
        } else {
            plotH = plotW * 0.74;
        }
        plotLeft = xOff + m.left;
        plotTop = cursor + m.top;
        if (!axes) {
            if (equal) {
                const double s = std::min(plotW / (xr[1] - xr[0]), 400 / (yr[1] - yr[0]));
                plotW = (xr[1] - xr[0]) * s;
                plotH = (yr[1] - yr[0]) * s;
                plotLeft = (W - plotW) / 2;
            }
            // Without axes there are no numbers to make room for, so one pass settles the layout.
            break;
        }

        const double xs = xr[1] - xr[0]; // as widened for equal scale
        const double ys = yr[1] - yr[0];
        if (frame.pi) {
            const double n = xs / kHalfPi;
            // Spans of 4, 6 and 10 pi hold 8, 12 and 20 half pis and get steps of pi/2, pi and 2
            // pi.
            xStep = n <= 9 ? kHalfPi : n <= 17 ? std::numbers::pi : 2 * std::numbers::pi;
        } else if (desc.deg && trig) {
            xStep = xs <= 200 ? 30 : xs <= 400 ? 90 : 180;
        } else {
            // Aims at one tick per 64 screen units but at least three: a plot 560 wide asks for 8.
            xStep = figNiceStep(xs, std::max(3.0, std::floor(plotW / kXTickSpacing)));
        }
        const double yStep = figNiceStep(ys, std::max(3.0, std::floor(plotH / kYTickSpacing)));
        xTicks = figTicks(xr[0], xr[1], xStep);
        yTicks = figTicks(yr[0], yr[1], yStep);

        const double axisX = plotLeft + (axisAt(xr) - xr[0]) / xs * plotW;
        const double plotBottom = plotTop + plotH;
        const double axisY = plotBottom - (axisAt(yr) - yr[0]) / ys * plotH;
        double leftNeed = 8;
        double bottomNeed = 8;
        if (desc.numbers) {
            double yLabW = 0;
            for (const double t : yTicks) {
                const QString text = figFmtNum(t);
                yLabW = std::max(yLabW, fig.tp(text, fgNumStyle(text))->width());
            }
            // The drawn numbers end 9 units left of the axis, which leaves 5 to spare.
            leftNeed = yLabW + 14;
            bottomNeed = kNumbersBelow;
        }
        if (frame.xLab && !frame.xLabAtTip)
            bottomNeed += frame.xLab->height() + 2;
        // Numbers beside an axis inside the plot use the room there. A need of 44 gives a margin
        // of 48 when the axis is on the left edge, but only the minimum of 12 when it lies 200
        // units in.
        const double left = std::max(12.0, leftNeed - (axisX - plotLeft) + 4);
        const double bottom = std::max(12.0, bottomNeed - (plotBottom - axisY) + 4);
        if (std::abs(left - m.left) < 0.5 && std::abs(bottom - m.bottom) < 0.5)
            break;
        // After the last pass the margins stay as the plot was laid out with them, so boxB below
        // agrees with plotTop and plotH.
        if (pass + 1 < kFittingPasses) {
            m.left = left;
            m.bottom = bottom;
        }
    }

    // These may be wider than the ranges in desc, because equal scale can stretch them; map points
    // with these.
    frame.xMin = xr[0];
    frame.xMax = xr[1];
    frame.yMin = yr[0];
    frame.yMax = yr[1];
    frame.left = plotLeft;
    frame.top = plotTop;
    frame.w = plotW;
    frame.h = plotH;
    frame.xTicks = std::move(xTicks);
    frame.yTicks = std::move(yTicks);
    frame.xStep = xStep;
    frame.boxL = axes ? xOff : 36;
    frame.boxR = axes ? xOff + boxW : W - 36;
    frame.boxT = cursor;
    // fgGraph moves the cursor here before the caption, so the bottom margin must cover the
    // numbers and any x label under the axis.
    frame.boxB = plotTop + plotH + m.bottom;
    frame.ax = axisAt(xr);
    frame.ay = axisAt(yr);
    return frame;
}

} // namespace ivra::whiteboard::figures
