// The graph items given by points: point markers, lines and vectors, polygons, arcs and
// circles, and angle marks.
#include "fig_geometry.h"
#include "figure_helpers.h"
#include "graph.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace ivra::whiteboard::figures {

namespace {

constexpr double kPi = std::numbers::pi;
// A circle takes 72 steps; an arc one per 5 degrees, 8 to 720 of them.
constexpr int kCircleSteps = 72;
constexpr double kArcStepDegrees = 5;
// The limits are doubles so that the clamp comes before the conversion to int, and a huge span of
// angles cannot overflow it.
constexpr double kFewestArcSteps = 8;
constexpr double kMostArcSteps = 720;

double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

// The unit vector along v, or v itself when it has no length.
QPointF unit(QPointF v)
{
    const double l = length(v);
    // Dividing by 1 keeps a zero vector at zero instead of NaN, so a label pushed out from its own
    // centre simply stays there.
    return v / (l == 0 ? 1 : l);
}

// Takes radians. Added to a graph point the angle turns counter-clockwise; added to a screen point
// it turns clockwise, because y grows downwards there.
QPointF polar(double r, double angle)
{
    return { r * std::cos(angle), r * std::sin(angle) };
}

GLabel centred(const QString &text, const QColor &colour, double size, QPointF centre)
{
    GLabel label { text, colour, size };
    label.centre = centre;
    return label;
}

} // namespace

void fgLayoutItem(Fig &fig, GFrame &frame, const GPoints &item, GRes &res)
{
    const QColor colour = fgColorFor(fig, frame, item, InkColor::red);
    const bool axes = frame.desc.axes;
    // The index also selects the label, so skipping a point outside the plot does not shift the
    // labels of those after it.
    for (size_t i = 0; i < item.pts.size(); ++i) {
        const QPointF sp = frame.at(item.pts[i]);
        // With the axes off there is no such limit, and points outside the plot are drawn too.
        if (axes && !fgInPlot(frame, sp))
            continue;
        if (item.guides && axes) {
            const double gx = frame.sx(frame.ax);
            const double gy = frame.sy(frame.ay);
            FigPart guides { {}, Fig::ink(0.45), 1.6 };
            // A guide of 6 units or less would be mostly hidden by the dot, so it is left out.
            if (std::abs(gy - sp.y()) > 6)
                guides.lines = fgDashes({ sp, { sp.x(), gy } }, 6, 5);
            if (std::abs(gx - sp.x()) > 6) {
                for (Polyline &dash : fgDashes({ sp, { gx, sp.y() } }, 6, 5))
                    guides.lines.push_back(std::move(dash));
            }
            if (!guides.lines.empty())
                res.parts.push_back(std::move(guides));
        }
        res.parts.push_back(fgDot(sp, colour, item.open));
        frame.rects.emplace_back(sp - QPointF(7, 7), sp + QPointF(7, 7));
        // There may be fewer labels than points; the rest stay unlabelled, as do those with an
        // empty text.
        if (i < size_t(item.labels.size()) && !item.labels[qsizetype(i)].isEmpty()) {
            GLabel label { item.labels[qsizetype(i)], colour, 21 };
            label.anchor = sp;
            label.dirs = { Compass::ne, Compass::nw, Compass::se, Compass::sw, Compass::n, Compass::s, Compass::e,
                Compass::w };
            res.labels.push_back(std::move(label));
        }
    }
}

void fgLayoutItem(Fig &fig, GFrame &frame, const GLine &item, GRes &res)
{
    const QColor colour = fgColorFor(fig, frame, item);
    Polyline sp;
    for (const QPointF &p : item.pts)
        sp.push_back(frame.at(p));
    const std::vector<Polyline> pieces = fgClipToPlot(frame, sp);
    FigPart part { {}, colour, 2.8 };
    for (const Polyline &piece : pieces) {
        fgOccupyPoly(frame, piece, 7);
        Polyline joined;
        // Each segment is wobbled on its own, which keeps the corners sharp. From the second one
        // on the first point is left out, as it stands for the corner where the segment before
        // ended.
        for (size_t j = 1; j < piece.size(); ++j) {
            const Polyline w = fgWobble({ piece[j - 1], piece[j] }, fig.nextSeed(), 0.7, 14);
            joined.insert(joined.end(), w.begin() + (joined.empty() ? 0 : 1), w.end());
        }
        if (item.dashed == true) {
            // Dashes are cut from the joined line, so the pattern runs on across corners.
            for (Polyline &dash : fgDashes(joined, 9, 7))
                part.lines.push_back(std::move(dash));
        } else {
            part.lines.push_back(std::move(joined));
        }
    }
    // A vector is drawn whole, head and all, once any of it shows.
    if (item.arrow && !pieces.empty() && sp.size() >= 2)
        part.lines = fgArrow(sp[0], sp[1], fig.nextSeed(), 0.6, 12);
    if (!part.lines.empty())
        res.parts.push_back(std::move(part));
    if (item.label.isEmpty() || sp.size() < 2)
        return;
    // The middle of the whole line, not of its visible pieces.
    const FgAt mid = fgPolyAt(sp, fgPolyLength(sp) / 2);
    // Picks the normal that points up the screen: the y part of s(-ty, tx) is s·tx, and this
    // choice of s makes it negative for either direction of travel.
    const double s = mid.tx < 0 ? 1 : -1;
    GLabel label { item.label, colour, 23 };
    label.anchor = QPointF(mid.x, mid.y) + 6 * s * QPointF(-mid.ty, mid.tx);
    // Tries first the side the normal leans to. A line rising to the right has tx = 0.7 and ty =
    // -0.7, so the normal is (-0.7, -0.7) and the label goes to the upper left.
    label.dirs = -mid.ty * s < 0
        ? std::vector { Compass::nw, Compass::ne, Compass::sw, Compass::se, Compass::n, Compass::s }
        : std::vector { Compass::ne, Compass::nw, Compass::se, Compass::sw, Compass::n, Compass::s };
    res.labels.push_back(std::move(label));
}

void fgLayoutItem(Fig &fig, GFrame &frame, const GPolygon &item, GRes &res)
{
    const QColor colour = fgColorFor(fig, frame, item);
    Polyline sp;
    for (const QPointF &p : item.pts)
        sp.push_back(frame.at(p));
    Polyline ring = sp;
    // Repeats the first corner so that the loop below also draws the closing side; the list must
    // not be empty, and the parser asks for three points.
    ring.push_back(sp.front());
    FigPart edges { {}, colour, 2.8 };
    for (size_t j = 1; j < ring.size(); ++j)
        edges.lines.push_back(fgWobble({ ring[j - 1], ring[j] }, fig.nextSeed(), 0.8, 14));
    fgOccupyPoly(frame, ring, 7);
    if (item.fill)
        res.fills.push_back({ {}, colour, 0, fgAlpha(colour, 0.12), sp, false });
    res.parts.push_back(std::move(edges));

    // The average of the corners, used only to tell which way is outwards.
    const QPointF c = std::accumulate(sp.begin(), sp.end(), QPointF()) / double(sp.size());
    const size_t n = sp.size();
    for (size_t j = 0; j < n; ++j) {
        if (j < size_t(item.labels.size()) && !item.labels[qsizetype(j)].isEmpty())
            res.labels.push_back(centred(item.labels[qsizetype(j)], Fig::ink(), 24, sp[j] + 20 * unit(sp[j] - c)));
        if (j < size_t(item.sides.size()) && !item.sides[qsizetype(j)].isEmpty()) {
            const QPointF a = sp[j];
            const QPointF b = sp[(j + 1) % n];
            const QPointF m = (a + b) / 2;
            // A unit normal of the side, which may still point either way.
            QPointF u = unit(QPointF(-(b.y() - a.y()), b.x() - a.x()));
            const QPointF inward = m - c;
            const QPointF outward = m + u - c;
            // Flips the normal if one step along it comes closer to the centre. In a square from
            // (0, 0) to (10, 10) the side at y = 0 has u = (0, 1); the squared distance falls from
            // 25 to 16, so u becomes (0, -1) and the label lands at (5, -19).
            if (QPointF::dotProduct(inward, inward) > QPointF::dotProduct(outward, outward))
                u = -u;
            res.labels.push_back(centred(item.sides[qsizetype(j)], colour, 23, m + 19 * u));
        }
    }
}

Polyline fgArcPoints(const GFrame &frame, const GArc &item)
{
    // A 90 degree arc takes 18 steps; one of 10 degrees would take 2 and is raised to 8.
    const int n = item.full
        ? kCircleSteps
        : int(std::clamp(std::ceil(std::abs(item.a1 - item.a0) / kArcStepDegrees), kFewestArcSteps, kMostArcSteps));
    Polyline points;
    points.reserve(size_t(n) + 1);
    for (int k = 0; k <= n; ++k) {
        // Sampled in graph units and then mapped, so a circle shows as an ellipse when the two
        // axes have different scales. Both end points are included.
        const double theta = (item.a0 + (item.a1 - item.a0) * k / n) * kPi / 180;
        points.push_back(frame.at(item.center + polar(item.r, theta)));
    }
    return points;
}

void fgLayoutItem(Fig &fig, GFrame &frame, const GArc &item, GRes &res)
{
    const QColor colour = fgColorFor(fig, frame, item);
    const Polyline points = fgArcPoints(frame, item);
    const QPointF cs = frame.at(item.center);
    if (item.fill) {
        Polyline area;
        // Starting at the centre turns the outline of an arc into a pie slice; a full circle needs
        // only its rim.
        if (!item.full)
            area.push_back(cs);
        area.insert(area.end(), points.begin(), points.end());
        res.fills.push_back({ {}, colour, 0, fgAlpha(colour, 0.12), std::move(area), false });
    }
    FigPart part { {}, colour, 2.8 };
    for (const Polyline &piece : fgClipToPlot(frame, points)) {
        fgOccupyPoly(frame, piece, 7);
        part.lines.push_back(fgWobble(piece, fig.nextSeed(), 0.7, 8));
    }
    // A filled arc also gets its two straight edges, and they claim space like the curved one.
    if (item.fill && !item.full) {
        part.lines.push_back(fgLine(cs, points.front(), fig.nextSeed(), 0.6));
        part.lines.push_back(fgLine(points.back(), cs, fig.nextSeed(), 0.6));
        fgOccupyPoly(frame, { cs, points.front() }, 7);
        fgOccupyPoly(frame, { points.back(), cs }, 7);
    }
    if (!part.lines.empty())
        res.parts.push_back(std::move(part));
    if (item.label.isEmpty())
        return;
    // Labels a full circle an eighth of the way round: 73 points give index 9, which is 45 degrees
    // in. An arc is labelled at its middle.
    const auto k = size_t(std::floor(double(points.size()) * (item.full ? 0.125 : 0.5)));
    const QPointF p = points[k];
    res.labels.push_back(centred(item.label, colour, 23, p + 18 * unit(p - cs)));
}

// Computed on the screen, so the mark is round and square whatever the axis scales.
void fgLayoutItem(Fig &fig, GFrame &frame, const GAngle &item, GRes &res)
{
    const QColor colour = fgColorFor(fig, frame, item, InkColor::orange);
    const QPointF a = frame.at(item.p1);
    const QPointF b = frame.at(item.vertex);
    const QPointF c = frame.at(item.p3);
    const double alpha1 = std::atan2(a.y() - b.y(), a.x() - b.x());
    const double alpha2 = std::atan2(c.y() - b.y(), c.x() - b.x());
    double d = alpha2 - alpha1;
    // Brings the turn into -π to π, so the mark takes the shorter way round: from 170 to -170
    // degrees the difference of -340 becomes 20.
    while (d > kPi)
        d -= 2 * kPi;
    while (d < -kPi)
        d += 2 * kPi;
    // Three tenths of the shorter arm, kept between 14 and 30: arms of 60 and 100 give 18.
    const double rho = std::clamp(0.3 * std::min(length(a - b), length(c - b)), 14.0, 30.0);
    // 0.026 radians is about 1.5 degrees, so an angle that misses 90 degrees only by rounding
    // still gets the square mark.
    const bool right = item.right || std::abs(std::abs(d) - kPi / 2) < 0.026;
    if (right) {
        const double s = std::min(15.0, rho);
        const QPointF p = b + polar(s, alpha1);
        const QPointF r = b + polar(s, alpha2);
        // The middle point completes the square: p plus the step from the vertex to r.
        res.parts.push_back({ { { p, p + (r - b), r } }, colour, 2.2 });
    } else {
        Polyline mark;
        for (int k = 0; k <= 16; ++k)
            mark.push_back(b + polar(rho, alpha1 + d * k / 16));
        res.parts.push_back({ { std::move(mark) }, colour, 2.2 });
    }
    if (item.label.isEmpty())
        return;
    // The label sits on the bisector, 17 units beyond the mark.
    const double mu = alpha1 + d / 2;
    res.labels.push_back(centred(item.label, colour, 22, b + polar((right ? 15 : rho) + 17, mu)));
}

} // namespace ivra::whiteboard::figures
