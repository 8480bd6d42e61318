#include "rough.h"

#include "contour_walk.h"
#include "seeded_random.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ivra::whiteboard {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Joins samples with quadratic pieces through their midpoints, so the corners become a smooth
// stroke; samples are handed in one at a time.
class Smoother {
public:
    Smoother(QPainterPath &out, int count)
        : m_out(out)
        , m_count(count)
    {
        m_out.reserve(m_out.elementCount() + 3 * count);
    }

    void add(QPointF sample)
    {
        if (m_seen == 0)
            m_out.moveTo(sample);
        else if (m_seen + 1 == m_count)
            finish(sample);
        else if (m_seen > 1)
            m_out.quadTo(m_previous, (m_previous + sample) / 2);
        m_previous = sample;
        ++m_seen;
    }

private:
    void finish(QPointF last)
    {
        if (m_count > 2)
            m_out.quadTo(m_previous, (m_previous + last) / 2);
        m_out.lineTo(last);
    }

    QPainterPath &m_out;
    int m_count;
    int m_seen = 0;
    QPointF m_previous;
};

// sin(a), sin(a + d), sin(a + 2d), ... by the angle-sum rule: two products a sample instead of
// a sine, for strokes are made by the thousand when a lesson is laid out.
class SineWalk {
public:
    SineWalk(double angle, double delta)
        : m_sin(std::sin(angle))
        , m_cos(std::cos(angle))
        , m_sinDelta(std::sin(delta))
        , m_cosDelta(std::cos(delta))
    {
    }
    [[nodiscard]] double value() const { return m_sin; }
    void advance()
    {
        const double s = m_sin * m_cosDelta + m_cos * m_sinDelta;
        m_cos = m_cos * m_cosDelta - m_sin * m_sinDelta;
        m_sin = s;
    }

private:
    double m_sin, m_cos, m_sinDelta, m_cosDelta;
};

// One contour of length len made hand-drawn: `at` gives the base point and unit tangent at a
// distance along it.
template <typename At>
void wobbleInto(QPainterPath &out, double len, bool closed, const At &at, double amp, SeededRandom &random,
    double overlap, double step)
{
    const int n = std::max(2, int(std::ceil(len / step)));
    const double w1 = kTwoPi / (70 * random.next() + 90);
    const double w2 = kTwoPi / (18 * random.next() + 22);
    const double phase1 = 6.28 * random.next();
    const double phase2 = 6.28 * random.next();
    const double tilt = (2 * random.next() - 1) * amp * 0.8;
    const int extra = closed ? int(std::round(n * overlap)) : 0;

    Smoother smooth(out, n + extra + 1);
    SineWalk wave1(phase1, w1 * len / n);
    SineWalk wave2(phase2, w2 * len / n);
    for (int i = 0; i <= n + extra; ++i) {
        // len·(i/n) rather than a running sum: the last sample of an open stroke lands on its end.
        double s = len * i / n;
        double lap = 0;
        if (s > len) {
            s -= len;
            lap = amp * 1.4;
            if (i == n + 1) {
                // The overlap goes round again from the start.
                wave1 = SineWalk(s * w1 + phase1, w1 * len / n);
                wave2 = SineWalk(s * w2 + phase2, w2 * len / n);
            }
        }
        const auto [position, tangent] = at(s);
        const QPointF normal(-tangent.y(), tangent.x());
        const double offset = amp * (0.65 * wave1.value() + 0.35 * wave2.value()) + tilt * (double(i) / n - 0.5) + lap;
        smooth.add(position + normal * offset);
        wave1.advance();
        wave2.advance();
    }
}

void lineInto(QPainterPath &out, QPointF a, QPointF b, int seed, double amp)
{
    const double len = QLineF(a, b).length();
    if (len < 0.5)
        return;
    SeededRandom random(seed);
    const QPointF u = (b - a) / len;
    wobbleInto(
        out, len, false,
        [a, u](double s) {
            return Contour::Sample { a + u * s, u };
        },
        amp, random, 0, 14);
}

QPainterPath newPath()
{
    QPainterPath path;
    // Overlapping outlines (petals, wings) fill as a whole, as the icons are drawn.
    path.setFillRule(Qt::WindingFill);
    return path;
}

} // namespace

QPainterPath Rough::wobble(const QPainterPath &source, double amp, int seed, double overlap, double step)
{
    SeededRandom random(seed);
    QPainterPath out = newPath();
    for (const Contour &contour : Contour::of(source)) {
        if (contour.length() < 0.5)
            continue;
        wobbleInto(
            out, contour.length(), contour.closed(), [&contour](double s) { return contour.at(s); }, amp, random,
            overlap, step);
    }
    return out;
}

QPainterPath Rough::line(QPointF a, QPointF b, int seed, double amp)
{
    QPainterPath out = newPath();
    lineInto(out, a, b, seed, amp);
    return out;
}

QPainterPath Rough::rect(const QRectF &r, int seed)
{
    constexpr double kAmp = 1.2;
    QPainterPath out = newPath();
    out.reserve(4 * 40);
    lineInto(out, { r.left() - 3, r.top() }, { r.right() + 3, r.top() }, seed, kAmp);
    lineInto(out, { r.right(), r.top() - 3 }, { r.right(), r.bottom() + 3 }, seed + 1, kAmp);
    lineInto(out, { r.right() + 3, r.bottom() }, { r.left() - 3, r.bottom() }, seed + 2, kAmp);
    lineInto(out, { r.left(), r.bottom() + 3 }, { r.left(), r.top() - 3 }, seed + 3, kAmp);
    return out;
}

QPainterPath Rough::roundRect(const QRectF &rect, int seed, double radius)
{
    QPainterPath exact;
    exact.addRoundedRect(rect, radius, radius);
    return wobble(exact, 1.2, seed);
}

QPainterPath Rough::wavyLine(double x0, double x1, double y, int seed, double amp, double wave)
{
    SeededRandom random(seed);
    const double phase = std::numbers::pi * random.next();
    const double slow = wave * 3.7;
    QPainterPath out(QPointF(x0, y));
    out.reserve(int((x1 - x0) / 4) + 2);
    SineWalk fast(phase, kTwoPi * 4 / wave);
    SineWalk slowWave(0, 4 / slow);
    // Whole multiples of 4 from x0, so the last point never passes x1 by rounding.
    for (int k = 0; x0 + 4.0 * k <= x1; ++k) {
        out.lineTo(x0 + 4.0 * k, y + 0.5 * amp * fast.value() + 0.5 * amp * slowWave.value());
        fast.advance();
        slowWave.advance();
    }
    return out;
}

QPainterPath Rough::arrow(QPointF a, QPointF b, int seed)
{
    QPainterPath out = line(a, b, seed, 0.9);
    const double distance = QLineF(a, b).length();
    if (distance < 1)
        return out;
    const QPointF u = (b - a) / distance;
    const QPointF n(-u.y(), u.x());
    const QPointF back = b - 8 * u;
    lineInto(out, back + 4.96 * n, b, seed + 7, 0.4);
    lineInto(out, b, back - 4.96 * n, seed + 8, 0.4);
    return out;
}

} // namespace ivra::whiteboard
