/*
 * Turns a painter path into points joined by straight chords, then answers where a given distance
 * along them falls and which way the line runs there. takeSubPath resets the contour and feeds it
 * one sub-path; cubicTo flattens curves through chordsOf and, like a plain line, ends in lineTo.
 * That method appends a point and its running total together, so m_ends stays one entry shorter
 * than m_points. at() searches those totals from a cursor that it moves although it is const, so
 * two threads must not sample the same contour.
 */
#include "contour_walk.h"

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard {

namespace {

// Plain sqrt: hypot's care for overflow costs more than the rest of a chord.
double distance(QPointF a, QPointF b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    return std::sqrt(dx * dx + dy * dy);
}

// About one chord per 4 units of control polygon.
int chordCount(QPointF p0, QPointF p1, QPointF p2, QPointF p3)
{
    const double net = distance(p0, p1) + distance(p1, p2) + distance(p2, p3);
    // A control polygon of 100 units gives 25 chords. Past 256 units the cap holds at kMax, the
    // size of the Chords arrays, and chords grow longer.
    return std::clamp(int(std::ceil(net / 4.0)), 2, Contour::Chords::kMax);
}

} // namespace

void Contour::moveTo(QPointF p)
{
    m_points.clear();
    m_ends.clear();
    m_length = 0;
    m_cursor = 0;
    m_points.push_back(p);
}

void Contour::lineTo(QPointF p)
{
    lineTo(p, distance(m_points.back(), p));
}

void Contour::lineTo(QPointF p, double length)
{
    // A chord without length would make at() divide by zero, so a repeated point is dropped.
    if (length <= 0)
        return;
    m_length += length;
    m_points.push_back(p);
    m_ends.push_back(m_length);
}

void Contour::chordsOf(QPointF p0, QPointF c1, QPointF c2, QPointF end, Chords &out)
{
    const int n = chordCount(p0, c1, c2, end);
    // In powers of t: three products a chord instead of the Bernstein form's dozen.
    const QPointF a = 3 * (c1 - p0);
    const QPointF b = 3 * (p0 - 2 * c1 + c2);
    const QPointF c = end - p0 + 3 * (c1 - c2);
    out.count = n;
    out.points[0] = p0;
    out.lengths[0] = 0;
    out.ends[0] = 0;
    for (int k = 1; k <= n; ++k) {
        const double t = double(k) / n;
        // The last point is end itself, since rounding in the polynomial could leave it slightly
        // off.
        out.points[k] = k == n ? end : p0 + t * (a + t * (b + t * c));
        out.lengths[k] = distance(out.points[k - 1], out.points[k]);
        out.ends[k] = out.ends[k - 1] + out.lengths[k];
    }
}

void Contour::cubicTo(QPointF c1, QPointF c2, QPointF end)
{
    thread_local Chords chords;
    chordsOf(m_points.back(), c1, c2, end, chords);
    for (int k = 1; k <= chords.count; ++k)
        lineTo(chords.points[k], chords.lengths[k]);
}

bool Contour::closed() const
{
    return distance(m_points.front(), m_points.back()) < 1e-6;
}

int Contour::takeSubPath(const QPainterPath &path, int i)
{
    const int count = path.elementCount();
    moveTo(path.elementAt(i));
    for (++i; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            break;
        if (e.isLineTo()) {
            lineTo(e);
        } else if (e.isCurveTo()) {
            // A curve takes three elements: this one is the first control point, the next two are
            // the second control point and the end.
            cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    return i;
}

Contour::Sample Contour::at(double distance) const
{
    distance = std::clamp(distance, 0.0, m_length);
    const double segmentStart = m_cursor == 0 ? 0.0 : m_ends[m_cursor - 1];
    if (distance < segmentStart)
        m_cursor = 0;
    // With ends at 10 and 20, distance 10 stays on the first chord and 10.5 moves to the second.
    // The contour must not be empty.
    while (m_cursor + 1 < m_ends.size() && m_ends[m_cursor] < distance - kTie)
        ++m_cursor;
    const QPointF a = m_points[m_cursor];
    const QPointF b = m_points[m_cursor + 1];
    const double start = m_cursor == 0 ? 0.0 : m_ends[m_cursor - 1];
    const double segment = m_ends[m_cursor] - start;
    const QPointF direction = (b - a) / segment;
    return { a + direction * (distance - start), direction };
}

} // namespace ivra::whiteboard
