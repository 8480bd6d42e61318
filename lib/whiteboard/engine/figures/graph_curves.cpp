// Curves sampled into screen pieces that break at poles and jumps, clipping to the plot,
// dashes and point markers.
#include "fig_geometry.h"
#include "figure_helpers.h"
#include "graph.h"

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard::figures {

namespace {

// Longer polylines, and those of non-finite length, give no samples or dashes, which keeps the
// distance lists bounded.
constexpr double kMaxPolyLength = 20000;
// A curve is sampled every 1.5 screen units, 120 to 1600 times across its domain.
constexpr double kSampleSpacing = 1.5;
constexpr double kFewestSamples = 120;
constexpr double kMostSamples = 1600;
// Samples this far outside the y range (as a share of it) still belong to the curve.
constexpr double kBandMargin = 0.015;
// A step between two samples over this share of the y range is checked for a jump at its middle.
constexpr double kJumpShare = 0.45;
// How far, as a share of the y range, the middle value may lie outside the two samples before the
// step counts as a jump.
constexpr double kJumpSlack = 0.05;
// A sample beyond the band by more than this many y ranges is not joined to the band's edge.
constexpr double kEdgeReach = 40;

bool finite(double v)
{
    return std::isfinite(v);
}

} // namespace

// Walks the domain once, adding screen points to the last piece while samples stay in the band and
// starting a new piece after a gap or a jump. Limits that are missing or not finite fall back to
// the frame's x range, and an empty overlap gives no pieces.
std::vector<Polyline> fgCurvePieces(
    const GFrame &frame, const ParsedExpr &fn, std::optional<double> from, std::optional<double> to)
{
    const double lo = from && finite(*from) ? std::max(frame.xMin, *from) : frame.xMin;
    const double hi = to && finite(*to) ? std::min(frame.xMax, *to) : frame.xMax;
    if (!(hi > lo))
        return {};
    // The count follows the whole plot's width even if from and to leave a narrower domain: 540
    // units give 360 steps, so 361 samples.
    const int n = int(std::clamp(std::ceil(frame.w / kSampleSpacing), kFewestSamples, kMostSamples));
    const double yr = frame.yMax - frame.yMin;
    const double bandLo = frame.yMin - kBandMargin * yr;
    const double bandHi = frame.yMax + kBandMargin * yr;
    const auto inBand = [&](double y) { return finite(y) && bandLo <= y && y <= bandHi; };
    // Where the curve crosses the band between an inside and an outside sample.
    const auto edge = [&](double xi, double yi, double xo, double yo) {
        // The inside sample comes first, so the outside one decides which edge is crossed. With
        // bandHi at 10.3, going from (1, 8) to (2, 18) gives t = 0.23 and a crossing at x = 1.23.
        const double level = yo > bandHi || yi > bandHi ? bandHi : bandLo;
        const double t = (level - yi) / (yo - yi);
        return QPointF(frame.sx(xi + (xo - xi) * t), frame.sy(level));
    };

    std::vector<Polyline> pieces;
    bool open = false;
    bool prevGood = false;
    double px = NAN;
    double py = NAN;
    for (int k = 0; k <= n; ++k) {
        const double x = lo + (hi - lo) * k / n;
        const double y = fn.eval(x);
        const bool good = inBand(y);
        if (good) {
            bool jump = false;
            // Take a y range from -5 to 5 and samples at -4 and 4.5. The step of 8.5 exceeds 4.5,
            // so the middle is evaluated: 0.3 keeps the curve joined, while 200, or a value that
            // is not finite, breaks it.
            if (k > 0 && prevGood && std::abs(y - py) > kJumpShare * yr) {
                const double ym = fn.eval((px + x) / 2);
                jump = !finite(ym) || ym < std::min(py, y) - kJumpSlack * yr || ym > std::max(py, y) + kJumpSlack * yr;
            }
            if (!open || jump) {
                pieces.emplace_back();
                open = true;
                // A curve entering the band gets a lead-in point on the band's edge. After a jump
                // the previous sample was itself inside, so there is no crossing to add.
                if (!jump && k > 0 && finite(py) && !inBand(py) && std::abs(y - py) < kEdgeReach * yr)
                    pieces.back().push_back(edge(x, y, px, py));
            }
            pieces.back().emplace_back(frame.sx(x), frame.sy(y));
        } else {
            // An open piece means the previous sample was in the band, so px and py are usable
            // here. With a y range of 10, a next sample more than 400 away is taken as a pole and
            // the piece ends at its last sample.
            if (open && finite(y) && std::abs(y - py) < kEdgeReach * yr)
                pieces.back().push_back(edge(px, py, x, y));
            open = false;
        }
        // Samples outside the band are remembered too, since the lead-in point is worked out from
        // them.
        px = x;
        py = y;
        prevGood = good;
    }
    std::erase_if(pieces, [](const Polyline &piece) { return piece.size() < 2; });
    return pieces;
}

// Narrows the part t0 to t1 of the segment edge by edge and returns what is left, or nothing. From
// (0, 5) to (10, 5) with l = 2 and r = 8, t0 becomes 0.2 and t1 0.8, which gives (2, 5) to (8, 5).
std::optional<std::array<QPointF, 2>> fgClipSeg(QPointF a, QPointF b, double l, double t, double r, double bm)
{
    const QPointF d = b - a;
    double t0 = 0;
    double t1 = 1;
    const std::array<std::array<double, 2>, 4> edges { {
        { -d.x(), a.x() - l },
        { d.x(), r - a.x() },
        { -d.y(), a.y() - t },
        { d.y(), bm - a.y() },
    } };
    for (const auto &[p, q] : edges) {
        // The segment runs parallel to this edge: it is either wholly outside it or not limited by
        // it. Dividing by p would be meaningless.
        if (std::abs(p) < 1e-12) {
            if (q < 0)
                return std::nullopt;
            continue;
        }
        const double u = q / p;
        // A negative p means the line enters across this edge, so it can only raise t0; a positive
        // one means it leaves, so it can only lower t1.
        if (p < 0) {
            if (u > t1)
                return std::nullopt;
            t0 = std::max(t0, u);
        } else {
            if (u < t0)
                return std::nullopt;
            t1 = std::min(t1, u);
        }
    }
    return std::array<QPointF, 2> { a + t0 * d, a + t1 * d };
}

std::vector<Polyline> fgClipPoly(const Polyline &pts, double l, double t, double r, double bm)
{
    std::vector<Polyline> out;
    bool current = false;
    for (size_t i = 1; i < pts.size(); ++i) {
        const auto seg = fgClipSeg(pts[i - 1], pts[i], l, t, r, bm);
        if (!seg) {
            current = false;
            continue;
        }
        const auto [first, second] = *seg;
        // Segments are clipped one at a time, so a piece continues only where the new part starts
        // at the point the last one ended. A line that leaves the rectangle and comes back starts
        // a new piece.
        if (current && std::abs(out.back().back().x() - first.x()) <= 1e-6
            && std::abs(out.back().back().y() - first.y()) <= 1e-6) {
            out.back().push_back(second);
        } else {
            out.push_back({ first, second });
            current = true;
        }
    }
    return out;
}

std::vector<Polyline> fgClipToPlot(const GFrame &frame, const Polyline &pts)
{
    // Without axes there is no plot edge to cut at; with them the cut lies one unit outside the
    // plot.
    if (!frame.desc.axes)
        return { pts };
    return fgClipPoly(pts, frame.left - 1, frame.top - 1, frame.left + frame.w + 1, frame.top + frame.h + 1);
}

// Returns one point per distance, so callers can match them by index. The distances must ascend,
// because the walk along the segments never goes back.
Polyline fgPolyPointsAt(const Polyline &points, const std::vector<double> &distances)
{
    Polyline out;
    if (points.empty())
        return out;
    out.reserve(distances.size());
    const size_t n = points.size();
    size_t i = 0; // the segment from points[i] to points[i + 1]
    double walked = 0; // up to points[i]
    double segment = 0;
    for (const double d : distances) {
        for (; i + 1 < n; ++i) {
            segment = std::hypot(points[i + 1].x() - points[i].x(), points[i + 1].y() - points[i].y());
            // Segments of almost no length are passed over, so they are never divided by. The last
            // segment is accepted for distances beyond the end as well, and the clamp below then
            // yields its end point.
            if (segment >= 1e-9 && (walked + segment >= d || i + 2 == n))
                break;
            walked += segment;
        }
        if (i + 1 >= n) {
            out.push_back(points.back());
            continue;
        }
        // Along (0, 0), (10, 0), (10, 10), distance 15 stops in the second segment with walked at
        // 10, so t is 0.5 and the point (10, 5).
        const double t = std::clamp((d - walked) / segment, 0.0, 1.0);
        out.push_back(points[i] * (1 - t) + points[i + 1] * t);
    }
    return out;
}

// Points lie at whole multiples of the step, so the line's end is included only when it falls on
// one: length 25 with step 9 gives 0, 9 and 18.
Polyline fgPolySamples(const Polyline &points, double step)
{
    const double length = fgPolyLength(points);
    if (points.empty() || !finite(length) || length > kMaxPolyLength || !(step > 0))
        return {};
    std::vector<double> distances;
    distances.reserve(size_t(length / step) + 2);
    for (int k = 0; k * step <= length; ++k)
        distances.push_back(k * step);
    return fgPolyPointsAt(points, distances);
}

// Collects the distances of all dashes in one ascending list, so the line is walked once, then
// cuts the points apart at ends. dash + gap must be above zero or the first loop would not finish.
std::vector<Polyline> fgDashes(const Polyline &pts, double dash, double gap)
{
    const double length = fgPolyLength(pts);
    if (!finite(length) || length > kMaxPolyLength)
        return {};
    std::vector<double> distances;
    std::vector<size_t> ends; // one past each dash's last distance
    for (int k = 0; k * (dash + gap) < length; ++k) {
        const double s = k * (dash + gap);
        const double e = std::min(length, s + dash);
        // Points every 3 units let a dash follow a bend. With dash 8, gap 6 and length 20 the
        // dashes are 0, 3, 6, 8 and 14, 17, 20, so ends holds 4 and 7.
        for (int j = 0; s + 3 * j < e; ++j)
            distances.push_back(s + 3 * j);
        distances.push_back(e);
        ends.push_back(distances.size());
    }
    const Polyline points = fgPolyPointsAt(pts, distances);
    std::vector<Polyline> out;
    size_t begin = 0;
    for (const size_t end : ends) {
        if (end - begin >= 2)
            out.emplace_back(points.begin() + qsizetype(begin), points.begin() + qsizetype(end));
        begin = end;
    }
    return out;
}

FigPart fgDot(QPointF c, const QColor &color, bool open)
{
    Polyline ring = fgCircle(c.x(), c.y(), 5.2);
    ring.push_back(ring.front()); // the marker's outline closes
    // An open marker is filled with the paper colour, not left unfilled, so a curve drawn before
    // it does not show through.
    return { { std::move(ring) }, color, 2.4, open ? kFigPaper : color };
}

// The bounds are inclusive and reach two units past the plot, so points on its border count as
// inside despite rounding.
bool fgInPlot(const GFrame &frame, QPointF p)
{
    return frame.left - 2 <= p.x() && p.x() <= frame.left + frame.w + 2 && frame.top - 2 <= p.y()
        && p.y() <= frame.top + frame.h + 2;
}

} // namespace ivra::whiteboard::figures
