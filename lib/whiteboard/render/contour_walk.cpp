/*
 * Turns a painter path into polylines that can be sampled by distance. Contour::of() flattens each
 * sub-path and records the running length at the end of every segment; at() then finds the segment
 * holding a distance and interpolates on it. The search position is kept in a mutable cursor, so
 * even const calls on one contour change shared state.
 */
#include "contour_walk.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard {

namespace {

QPointF cubicPoint(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t)
{
    const double u = 1.0 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// About one chord per 4 units of control polygon.
int chordCount(QPointF p0, QPointF p1, QPointF p2, QPointF p3)
{
    const double net = QLineF(p0, p1).length() + QLineF(p1, p2).length() + QLineF(p2, p3).length();
    // A net of 10 units gives 3 chords; the limits keep tiny curves at 2 and huge ones at 64.
    return std::clamp(int(std::ceil(net / 4.0)), 2, 64);
}

} // namespace

std::vector<Contour> Contour::of(const QPainterPath &path)
{
    std::vector<Contour> out;
    Contour current;
    const auto finish = [&out, &current] {
        if (current.m_points.size() > 1) {
            current.m_closed = QLineF(current.m_points.front(), current.m_points.back()).length() < 1e-6;
            out.push_back(std::move(current));
        }
        current = Contour();
    };
    const auto addPoint = [&current](QPointF p) {
        if (current.m_points.empty()) {
            current.m_points.push_back(p);
            return;
        }
        const double d = QLineF(current.m_points.back(), p).length();
        // Repeated points are dropped, because at() divides by the segment's length.
        if (d <= 0)
            return;
        current.m_length += d;
        current.m_points.push_back(p);
        current.m_ends.push_back(current.m_length);
    };
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            finish();
            current.m_points.push_back(e);
            break;
        case QPainterPath::LineToElement:
            addPoint(e);
            break;
        case QPainterPath::CurveToElement: {
            const QPointF p0 = current.m_points.empty() ? QPointF(e) : current.m_points.back();
            const QPointF p1 = e, p2 = path.elementAt(i + 1), p3 = path.elementAt(i + 2);
            const int n = chordCount(p0, p1, p2, p3);
            for (int k = 1; k <= n; ++k)
                addPoint(cubicPoint(p0, p1, p2, p3, double(k) / n));
            // A cubic takes three elements; the loop's own step passes the third.
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    finish();
    return out;
}

Contour::Sample Contour::at(double distance) const
{
    distance = std::clamp(distance, 0.0, m_length);
    const double segmentStart = m_cursor == 0 ? 0.0 : m_ends[m_cursor - 1];
    // The cursor moves forward in the loop below, so a distance before its segment restarts the
    // search.
    if (distance < segmentStart)
        m_cursor = 0;
    while (m_cursor + 1 < m_ends.size() && m_ends[m_cursor] < distance)
        ++m_cursor;
    const QPointF a = m_points[m_cursor];
    const QPointF b = m_points[m_cursor + 1];
    const double start = m_cursor == 0 ? 0.0 : m_ends[m_cursor - 1];
    const double segment = m_ends[m_cursor] - start;
    const QPointF direction = (b - a) / segment;
    // With segment ends at 10 and 30, distance 15 lies 5 units into the second segment.
    return { a + direction * (distance - start), direction };
}

} // namespace ivra::whiteboard
