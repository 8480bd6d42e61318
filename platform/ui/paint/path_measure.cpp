#include "path_measure.h"

#include <QLineF>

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

// Three-point Gauss-Legendre over one short stretch: exact for the smooth speed of a cubic to
// far below a pixel, where summing chords would come out short on every bend.
double arcLength(const QPointF (&p)[4], double t0, double t1)
{
    static constexpr double kNode = 0.7745966692414834; // sqrt(3/5)
    const double half = (t1 - t0) / 2.0;
    const double mid = (t0 + t1) / 2.0;
    const auto speed = [&p](double t) {
        const QPointF d = cubicDerivative(p, t);
        return std::hypot(d.x(), d.y());
    };
    return half
        * (5.0 / 9.0 * speed(mid - half * kNode) + 8.0 / 9.0 * speed(mid) + 5.0 / 9.0 * speed(mid + half * kNode));
}

double distance(QPointF a, QPointF b)
{
    return QLineF(a, b).length();
}

// About one sample per 2 px of control polygon keeps the position error far below a pixel.
int sampleCount(const QPointF (&p)[4])
{
    const double net = distance(p[0], p[1]) + distance(p[1], p[2]) + distance(p[2], p[3]);
    return std::clamp(int(std::ceil(net / 2.0)), 16, 1024);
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
            const int n = sampleCount(segment.p);
            segment.samples.reserve(n + 1);
            segment.samples.emplace_back(0.0, 0.0);
            for (int k = 1; k <= n; ++k) {
                const double t0 = double(k - 1) / n;
                const double t1 = double(k) / n;
                segment.length += arcLength(segment.p, t0, t1);
                segment.samples.emplace_back(t1, segment.length);
            }
        }
        current = segment.cubic ? segment.p[3] : segment.p[1];
        m_length += segment.length;
        m_contourLengths.back() += segment.length;
        m_segments.push_back(std::move(segment));
    }
}

double PathMeasure::tAt(const Segment &segment, double local)
{
    if (segment.length <= 0)
        return 0.0;
    if (!segment.cubic)
        return std::clamp(local / segment.length, 0.0, 1.0);
    const auto &s = segment.samples;
    const auto it = std::lower_bound(s.begin(), s.end(), local, [](const auto &a, double v) { return a.second < v; });
    if (it == s.begin())
        return 0.0;
    if (it == s.end())
        return 1.0;
    const auto &[t1, l1] = *it;
    const auto &[t0, l0] = *(it - 1);
    return l1 > l0 ? t0 + (t1 - t0) * (local - l0) / (l1 - l0) : t1;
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
        if (std::hypot(direction.x(), direction.y()) < 1e-9)
            direction = segment->p[3] - segment->p[0];
    } else {
        tangent.position = segment->p[0] + (segment->p[1] - segment->p[0]) * t;
        direction = segment->p[1] - segment->p[0];
    }
    const double norm = std::hypot(direction.x(), direction.y());
    tangent.vector = norm > 0 ? direction / norm : QPointF(1, 0);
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
