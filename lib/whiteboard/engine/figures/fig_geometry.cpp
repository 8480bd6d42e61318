/*
 * Turns ideal lines and shapes into polylines that look hand-drawn, and polylines into paths for
 * the painter. The shape builders compute exact points and pass them to fgWobble, which resamples
 * them by distance and shifts each sample sideways along the normal; fgCircle skips that step.
 * fgStrokeParts comes last: it drops unusable outlines and builds one path for a part's fill and
 * another for its stroke. Nothing is kept between calls, so the variation comes from the seed
 * passed in.
 */
#include "fig_geometry.h"

#include <whiteboard/engine/render/seeded_random.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ivra::whiteboard::figures {

namespace {

// Segments shorter than this are skipped, because dividing by such a length gives no meaningful
// direction.
constexpr double kDegenerate = 1e-9;
constexpr int kMaxWobbleSteps = 2000;

// Exact at both ends: t = 0 gives a, t = 1 gives b.
QPointF lerp(QPointF a, QPointF b, double t)
{
    return { a.x() * (1 - t) + b.x() * t, a.y() * (1 - t) + b.y() * t };
}

// fgPolyAt over one polyline at many distances: the segment lengths are summed once, in the
// same order, and each distance finds its segment by bisection, so the points are the same.
class PolyWalk {
public:
    explicit PolyWalk(const Polyline &points)
        : m_points(points)
    {
        double walked = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const double dx = points[i + 1].x() - points[i].x();
            const double dy = points[i + 1].y() - points[i].y();
            const double length = std::hypot(dx, dy);
            if (length < kDegenerate)
                continue;
            // The index is kept because skipped segments leave gaps. For (0,0), (3,4), (3,4),
            // (3,10) the entries are index 0 with walked 0 and length 5, then index 2 with walked
            // 5 and length 6.
            m_segments.push_back({ i, walked, length, dx / length, dy / length });
            walked += length;
        }
    }

    [[nodiscard]] FgAt at(double distance) const
    {
        if (m_points.empty())
            return {};
        if (m_segments.empty())
            return { m_points.front().x(), m_points.front().y(), 1, 0 };
        // Finds the first segment whose end is at or past the distance. At a joint the earlier
        // segment wins: with lengths 5 and 6, distance 5 is the end of the first. The comparison
        // has to match the one in fgPolyAt, or the two would give different tangents at corners.
        auto it = std::partition_point(m_segments.begin(), m_segments.end(),
            [distance](const Segment &s) { return !(s.walked + s.length >= distance); });
        if (it == m_segments.end()) {
            // The distance is past every kept segment. If degenerate segments follow the last kept
            // one, the answer is the polyline's final point with the last known direction;
            // otherwise the last segment is used and the clamp below stops at its end.
            const Segment &last = m_segments.back();
            if (last.index + 2 != m_points.size())
                return { m_points.back().x(), m_points.back().y(), last.tx, last.ty };
            it = m_segments.end() - 1;
        }
        const QPointF p = lerp(
            m_points[it->index], m_points[it->index + 1], std::clamp((distance - it->walked) / it->length, 0.0, 1.0));
        return { p.x(), p.y(), it->tx, it->ty };
    }

private:
    struct Segment {
        size_t index;
        double walked; // the lengths of the segments before it
        double length;
        double tx;
        double ty;
    };
    // A reference, not a copy: the polyline must outlive the walk and stay unchanged, since the
    // segments hold indices into it.
    const Polyline &m_points;
    std::vector<Segment> m_segments;
};

Polyline wobbleClosed(Polyline points, int seed, double amp, double stepLength, double overlap)
{
    return fgWobble(points, seed, amp, stepLength, true, overlap);
}

} // namespace

bool usable(double v)
{
    // The finite test also rejects NaN; the limit itself still counts as usable.
    return std::isfinite(v) && std::abs(v) <= kMaxCoordinate;
}

bool usable(QPointF p)
{
    return usable(p.x()) && usable(p.y());
}

double fgPolyLength(const Polyline &points)
{
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += std::hypot(points[i].x() - points[i - 1].x(), points[i].y() - points[i - 1].y());
    return length;
}

FgAt fgPolyAt(const Polyline &points, double distance)
{
    if (points.empty())
        return {};
    double walked = 0;
    // A distance past the end lands on the last point, never back on the first: trailing
    // degenerate segments count in the length but are skipped here.
    std::optional<FgAt> lastEnd;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF a = points[i];
        const QPointF b = points[i + 1];
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double length = std::hypot(dx, dy);
        if (length < kDegenerate)
            continue;
        const double tx = dx / length;
        const double ty = dy / length;
        // The final segment accepts whatever distance is left, and the clamp then holds the point
        // on its end. Negative distances clamp to the start of the first usable segment.
        if (walked + length >= distance || i + 2 == points.size()) {
            const QPointF p = lerp(a, b, std::clamp((distance - walked) / length, 0.0, 1.0));
            return { p.x(), p.y(), tx, ty };
        }
        lastEnd = FgAt { b.x(), b.y(), tx, ty };
        walked += length;
    }
    if (lastEnd)
        return { points.back().x(), points.back().y(), lastEnd->tx, lastEnd->ty };
    // All points coincide, so there is no direction to report and the tangent falls back to (1,
    // 0).
    return { points.front().x(), points.front().y(), 1, 0 };
}

bool fgPolyOk(const Polyline &points)
{
    return std::all_of(points.begin(), points.end(), [](QPointF p) { return usable(p); });
}

Polyline fgWobble(const Polyline &input, int seed, double amp, double stepLength, bool closed, double overlap)
{
    if (input.empty())
        return {};
    SeededRandom random(seed);
    Polyline points = input;
    // Repeating the first point makes the closing side part of the length and of the walk.
    if (closed)
        points.push_back(points.front());
    const double length = fgPolyLength(points);
    if (!std::isfinite(length))
        return {};
    // Too short to wobble visibly, so the points go back as they are, with the repeated start if
    // closed.
    if (length < 0.5)
        return points;
    // Rounding up keeps the spacing at or below stepLength until the cap applies: length 100 with
    // step 14 gives 8 steps, so 9 samples.
    const int n = int(std::clamp(std::ceil(length / stepLength), 1.0, double(kMaxWobbleSteps)));
    // The draws are separate statements to fix their order. Reordering them, or adding one in
    // between, would change the shape that each seed produces.
    const double r1 = random.next();
    const double r2 = random.next();
    const double r3 = random.next();
    const double r4 = random.next();
    const double r5 = random.next();
    // A slow wave and a quick one: draws between 0 and 1 give wavelengths of 90 to 160 and 22 to
    // 40 units.
    const double w1 = 2 * std::numbers::pi / (90 + 70 * r1);
    const double w2 = 2 * std::numbers::pi / (22 + 18 * r2);
    const double phase1 = 6.28 * r3;
    const double phase2 = 6.28 * r4;
    const double drift = (2 * r5 - 1) * amp * 0.8;
    // Extra samples past the closing point: 50 steps with an overlap of 0.06 give 3.
    const int extra = closed ? int(std::round(n * overlap)) : 0;

    const PolyWalk walk(points);
    Polyline out;
    out.reserve(size_t(n) + size_t(extra) + 1);
    for (int i = 0; i <= n + extra; ++i) {
        // An open line's last sample is its length itself, so it ends on its last point.
        double s = i >= n && !closed ? length : length * i / n;
        double lift = 0;
        // Only the overlap runs past the start; sample n itself is the start again.
        if (closed && i > n) {
            // Wraps the overlap back to the beginning: with n = 50, sample 52 sits at 2/50 of the
            // length. The lift keeps it from retracing the first stroke exactly.
            s -= length;
            lift = 1.4 * amp;
        }
        const FgAt at = walk.at(std::clamp(s, 0.0, length));
        // The sine weights add up to 1, so the waves stay within amp. The drift term runs from
        // minus half to plus half of drift along the line. The offset is applied along the tangent
        // turned by a quarter, (-ty, tx), which points inward for the ellipse and rounded
        // rectangle built below.
        const double offset = amp * (0.65 * std::sin(w1 * s + phase1) + 0.35 * std::sin(w2 * s + phase2))
            + drift * (double(i) / n - 0.5) + lift;
        out.emplace_back(at.x - offset * at.ty, at.y + offset * at.tx);
    }
    return out;
}

Polyline fgLine(QPointF a, QPointF b, int seed, double amp)
{
    return fgWobble({ a, b }, seed, amp, 14);
}

std::vector<Polyline> fgArrow(QPointF a, QPointF b, int seed, double amp, double head)
{
    std::vector<Polyline> out { fgLine(a, b, seed, amp) };
    const double d = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Without a clear direction the head can't be aimed, and a zero length would be divided by.
    // Written as a negation so that NaN also leaves just the shaft.
    if (!(d >= 1))
        return out;
    const QPointF u = (b - a) / d;
    // The barbs start level with this point behind the tip. A head of 10 puts their outer ends 10
    // back and 6.2 to either side.
    const QPointF base = b - u * head;
    const QPointF normal(-u.y(), u.x());
    out.push_back(fgLine(base + normal * (0.62 * head), b, seed + 7, 0.4));
    out.push_back(fgLine(b, base - normal * (0.62 * head), seed + 8, 0.4));
    return out;
}

Polyline fgEllipse(int seed, double cx, double cy, double rx, double ry, double amp)
{
    Polyline points;
    points.reserve(48);
    // The start isn't repeated at the end, because fgWobble closes the outline itself.
    for (int k = 0; k < 48; ++k) {
        const double a = k * 2 * std::numbers::pi / 48;
        points.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return wobbleClosed(std::move(points), seed, amp, 9, 0.1);
}

Polyline fgCircle(double cx, double cy, double r, int n)
{
    Polyline points;
    // A negative n would turn into a huge size when converted; here it reserves nothing and the
    // loop yields an empty list.
    points.reserve(size_t(std::max(0, n)));
    for (int k = 0; k < n; ++k) {
        const double a = k * 2 * std::numbers::pi / n;
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return points;
}

Polyline fgRoundRect(int seed, double left, double top, double width, double height, double amp, double radius)
{
    // Limits the radius to half the shorter side so that corner arcs can't overlap: a 40 by 20 box
    // asked for 15 gets 10.
    const double r = std::max(0.0, std::min(radius, std::min(width / 2, height / 2)));
    struct Corner {
        double cx;
        double cy;
        double from;
    };
    const double pi = std::numbers::pi;
    // Clockwise on screen from the top right, each with its arc's starting angle. The straight
    // sides come from joining one arc's last point to the next one's first, so the order matters.
    const Corner corners[] = {
        { left + width - r, top + r, -pi / 2 },
        { left + width - r, top + height - r, 0 },
        { left + r, top + height - r, pi / 2 },
        { left + r, top + r, pi },
    };
    Polyline points;
    points.reserve(28);
    for (const Corner &c : corners) {
        for (int k = 0; k <= 6; ++k) {
            const double a = c.from + k * (pi / 2) / 6;
            points.emplace_back(c.cx + r * std::cos(a), c.cy + r * std::sin(a));
        }
    }
    return wobbleClosed(std::move(points), seed, amp, 9, 0.06);
}

QPainterPath fgSmoothPath(const std::vector<Polyline> &lines)
{
    QPainterPath path;
    for (const Polyline &p : lines) {
        if (p.size() < 2)
            continue;
        path.moveTo(p.front());
        if (p.size() == 2) {
            path.lineTo(p[1]);
            continue;
        }
        // Inner points act as control points and each curve ends halfway to the next point, so
        // neighbouring curves meet without a kink. For (0,0), (10,10), (20,0) the curve reaches
        // (15,5), and a straight line finishes at (20,0).
        for (size_t i = 1; i + 1 < p.size(); ++i)
            path.quadTo(p[i], (p[i] + p[i + 1]) / 2);
        path.lineTo(p.back());
    }
    return path;
}

QPainterPath fgClosedPath(const std::vector<Polyline> &lines)
{
    QPainterPath path;
    // A wobbled outline overlaps its own start; under Qt's default odd-even rule the doubled area
    // would become a hole.
    path.setFillRule(Qt::WindingFill);
    for (const Polyline &p : lines) {
        if (p.size() < 3)
            continue;
        path.moveTo(p.front());
        for (size_t i = 1; i < p.size(); ++i)
            path.lineTo(p[i]);
        path.closeSubpath();
    }
    return path;
}

std::vector<StrokePart> fgStrokeParts(const std::vector<FigPart> &parts)
{
    std::vector<StrokePart> out;
    for (const FigPart &part : parts) {
        std::vector<Polyline> kept;
        for (const Polyline &line : part.lines) {
            if (line.size() >= 2 && fgPolyOk(line))
                kept.push_back(line);
        }
        if (part.fill) {
            std::vector<Polyline> shapes;
            // A given area that turns out unusable means no fill at all; the lines don't step in
            // for it.
            if (part.area) {
                if (part.area->size() >= 3 && fgPolyOk(*part.area))
                    shapes.push_back(*part.area);
            } else {
                std::copy_if(kept.begin(), kept.end(), std::back_inserter(shapes),
                    [](const Polyline &line) { return line.size() >= 3; });
            }
            if (!shapes.empty())
                out.push_back({ fgClosedPath(shapes), part.color, 0, part.fill, false });
        }
        // Pushed after the fill so that the outline is not covered by it.
        if (part.stroke && part.width > 0 && !kept.empty())
            out.push_back({ fgSmoothPath(kept), part.color, part.width, std::nullopt, true });
    }
    return out;
}

} // namespace ivra::whiteboard::figures
