#include "path_measure.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ivra::ui {

namespace {

QPointF cubicPoint(const QPointF (&p)[4], double t)
{
    const double u = 1.0 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

QPointF cubicDerivative(const QPointF (&p)[4], double t)
{
    const double u = 1.0 - t;
    return 3 * u * u * (p[1] - p[0]) + 6 * u * t * (p[2] - p[1]) + 3 * t * t * (p[3] - p[2]);
}

// Plain sqrt: hypot's care for overflow costs more than the rest of a measure.
double norm(QPointF v)
{
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
}

double distance(QPointF a, QPointF b)
{
    return norm(b - a);
}

// Five-point Gauss-Legendre over the whole of a cubic that is nearly straight: its speed is then
// smooth enough that five samples give the length to far below a pixel.
double flatLength(const QPointF (&p)[4])
{
    static constexpr double kNode1 = 0.5384693101056831, kNode2 = 0.9061798459386640;
    static constexpr double kWeight0 = 0.5688888888888889, kWeight1 = 0.4786286704993665, kWeight2 = 0.2369268850561891;
    const auto speed = [&p](double t) { return norm(cubicDerivative(p, t)); };
    return 0.5
        * (kWeight0 * speed(0.5) + kWeight1 * (speed(0.5 - 0.5 * kNode1) + speed(0.5 + 0.5 * kNode1))
            + kWeight2 * (speed(0.5 - 0.5 * kNode2) + speed(0.5 + 0.5 * kNode2)));
}

// A cubic's length, halved until each piece is nearly straight: its control polygon, never
// shorter than the curve, is then within 3 % of its chord, never longer. The short pieces of a
// hand-drawn stroke mostly pass at once; a quarter circle takes a few halvings.
double cubicLength(const QPointF (&p)[4], int depth = 0)
{
    const double chord = distance(p[0], p[3]);
    const double net = distance(p[0], p[1]) + distance(p[1], p[2]) + distance(p[2], p[3]);
    if (net - chord <= 0.03 * chord || depth >= 16)
        return flatLength(p);
    const QPointF a = (p[0] + p[1]) / 2, b = (p[1] + p[2]) / 2, c = (p[2] + p[3]) / 2;
    const QPointF ab = (a + b) / 2, bc = (b + c) / 2, mid = (ab + bc) / 2;
    const QPointF first[4] = { p[0], a, ab, mid };
    const QPointF second[4] = { mid, bc, c, p[3] };
    return cubicLength(first, depth + 1) + cubicLength(second, depth + 1);
}

// The part of a cubic between t0 and t1, by de Casteljau.
std::array<QPointF, 4> cubicPart(const QPointF (&p)[4], double t0, double t1)
{
    const auto split = [](const std::array<QPointF, 4> &c, double t, bool keepFirst) {
        const QPointF a = c[0] + (c[1] - c[0]) * t;
        const QPointF b = c[1] + (c[2] - c[1]) * t;
        const QPointF d = c[2] + (c[3] - c[2]) * t;
        const QPointF ab = a + (b - a) * t;
        const QPointF bd = b + (d - b) * t;
        const QPointF mid = ab + (bd - ab) * t;
        return keepFirst ? std::array<QPointF, 4> { c[0], a, ab, mid } : std::array<QPointF, 4> { mid, bd, d, c[3] };
    };
    std::array<QPointF, 4> c { p[0], p[1], p[2], p[3] };
    if (t1 < 1.0)
        c = split(c, t1, true);
    if (t0 > 0.0)
        c = split(c, t1 > 0 ? t0 / t1 : 0.0, false);
    return c;
}

} // namespace

double PathMeasure::Tangent::angle() const
{
    return std::atan2(vector.y(), vector.x());
}

PathMeasure::PathMeasure(const QPainterPath &path)
{
    // Kept by every stroke on a board: exactly as many segments as the path has.
    int segments = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::ElementType type = path.elementAt(i).type;
        segments += type == QPainterPath::LineToElement || type == QPainterPath::CurveToElement ? 1 : 0;
    }
    m_segments.reserve(size_t(segments));
    QPointF current;
    int contour = -1;
    bool contourOpen = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            current = e;
            contourOpen = false;
            continue;
        }
        if (!contourOpen) {
            ++contour;
            m_contourLengths.push_back(0.0);
            contourOpen = true;
        }
        Segment segment;
        segment.contour = contour;
        segment.start = m_length;
        segment.p[0] = current;
        if (e.type == QPainterPath::LineToElement) {
            segment.p[1] = e;
            segment.length = distance(current, e);
        } else { // a curve element is followed by its two data elements
            segment.cubic = true;
            segment.p[1] = e;
            segment.p[2] = path.elementAt(i + 1);
            segment.p[3] = path.elementAt(i + 2);
            i += 2;
            segment.length = cubicLength(segment.p);
        }
        current = segment.cubic ? segment.p[3] : segment.p[1];
        m_length += segment.length;
        m_contourLengths.back() += segment.length;
        m_segments.push_back(segment);
    }
}

double PathMeasure::tAt(const Segment &segment, double local)
{
    if (segment.length <= 0 || local <= 0)
        return 0.0;
    if (local >= segment.length)
        return 1.0;
    if (!segment.cubic)
        return local / segment.length;
    // Only the piece where a cut falls is asked, so t is found when asked: Newton's steps on the
    // length up to t, kept inside the bracket that bisection would narrow.
    double low = 0, high = 1;
    double t = local / segment.length;
    for (int i = 0; i < 24; ++i) {
        const auto part = cubicPart(segment.p, 0, t);
        const QPointF head[4] = { part[0], part[1], part[2], part[3] };
        const double error = cubicLength(head) - local;
        if (std::abs(error) <= 1e-7 * segment.length)
            break;
        (error > 0 ? high : low) = t;
        const double speed = norm(cubicDerivative(segment.p, t));
        const double next = speed > 0 ? t - error / speed : -1;
        t = next > low && next < high ? next : (low + high) / 2;
    }
    return t;
}

const PathMeasure::Segment *PathMeasure::segmentAt(double d) const
{
    if (m_segments.empty())
        return nullptr;
    for (const Segment &segment : m_segments) {
        if (d <= segment.start + segment.length)
            return &segment;
    }
    return &m_segments.back();
}

std::optional<PathMeasure::Tangent> PathMeasure::tangentAt(double d) const
{
    d = std::clamp(d, 0.0, m_length);
    const Segment *segment = segmentAt(d);
    if (!segment)
        return std::nullopt;
    const double t = tAt(*segment, d - segment->start);
    Tangent tangent;
    QPointF direction;
    if (segment->cubic) {
        tangent.position = cubicPoint(segment->p, t);
        direction = cubicDerivative(segment->p, t);
        // A control point on an end point leaves no derivative there; the chord still points on.
        if (norm(direction) < 1e-9)
            direction = segment->p[3] - segment->p[0];
    } else {
        tangent.position = segment->p[0] + (segment->p[1] - segment->p[0]) * t;
        direction = segment->p[1] - segment->p[0];
    }
    const double size = norm(direction);
    tangent.vector = size > 0 ? direction / size : QPointF(1, 0);
    return tangent;
}

QPointF PathMeasure::pointAt(double d) const
{
    const auto tangent = tangentAt(d);
    return tangent ? tangent->position : QPointF();
}

void PathMeasure::addPiece(QPainterPath &out, const Segment &segment, double t0, double t1, bool moveFirst)
{
    if (segment.cubic) {
        const auto c = cubicPart(segment.p, t0, t1);
        if (moveFirst)
            out.moveTo(c[0]);
        out.cubicTo(c[1], c[2], c[3]);
        return;
    }
    const QPointF a = segment.p[0] + (segment.p[1] - segment.p[0]) * t0;
    const QPointF b = segment.p[0] + (segment.p[1] - segment.p[0]) * t1;
    if (moveFirst)
        out.moveTo(a);
    out.lineTo(b);
}

QPainterPath PathMeasure::extractPath(double from, double to) const
{
    QPainterPath out;
    from = std::max(from, 0.0);
    to = std::min(to, m_length);
    if (from >= to)
        return out;
    int lastContour = -1;
    for (const Segment &segment : m_segments) {
        const double end = segment.start + segment.length;
        if (end < from || segment.start > to || segment.length <= 0)
            continue;
        const double t0 = tAt(segment, std::max(from, segment.start) - segment.start);
        const double t1 = tAt(segment, std::min(to, end) - segment.start);
        if (t1 <= t0)
            continue;
        addPiece(out, segment, t0, t1, segment.contour != lastContour);
        lastContour = segment.contour;
    }
    return out;
}

} // namespace ivra::ui
