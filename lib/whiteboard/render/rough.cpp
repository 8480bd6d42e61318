#include "rough.h"

#include "contour_walk.h"
#include "seeded_random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace ivra::whiteboard {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Qt's quarter-arc control distance, so an outline made here flattens as the exact path would.
constexpr double kKappa = 0.5522847498;
// A wavy rule is a point every 4 units: far wider than any board.
constexpr int kMaxRuleSteps = 1 << 20;
// Waves of this many samples or more are worked out four samples at a time.
constexpr int kLanesFrom = 24;

struct SinCos {
    double sin, cos;
};

// Sine and cosine together, from the classic fdlibm kernels after a Cody-Waite reduction by
// pi/2: within an ulp or two for the angles strokes use (below 1e5), the same on every machine,
// and a few times cheaper than two library calls, which were most of a short stroke's cost.
SinCos sinCos(double x)
{
    constexpr double kTwoOverPi = 6.36619772367581382433e-01;
    constexpr double kPiOver2Hi = 1.57079632673412561417e+00;
    constexpr double kPiOver2Lo = 6.07710050650619224932e-11;
    // Rounded to the nearest by adding and taking away 1.5 · 2^52 (what nearbyint does, without
    // the call that a machine lacking a rounding instruction makes for it).
    constexpr double kRound = 6755399441055744.0;
    const double n = (x * kTwoOverPi + kRound) - kRound;
    const double r = (x - n * kPiOver2Hi) - n * kPiOver2Lo;
    const double z = r * r;
    const double s = r
        + z * r
            * (-1.66666666666666324348e-01
                + z
                    * (8.33333333332248946124e-03
                        + z
                            * (-1.98412698298579493134e-04
                                + z
                                    * (2.75573137070700676789e-06
                                        + z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
    const double h = 0.5 * z;
    const double w = 1.0 - h;
    const double c = w
        + (((1.0 - w) - h)
            + z * z
                * (4.16666666666666019037e-02
                    + z
                        * (-1.38888888887411625e-03
                            + z
                                * (2.48015872894767294178e-05
                                    + z
                                        * (-2.75573143513906633035e-07
                                            + z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11))))));
    // The quadrant picks which of the two and its sign, by table: a phase's quadrant is random, so
    // a branch on it would be mispredicted half the time.
    static constexpr double kSign[4] = { 1, 1, -1, -1 };
    const int q = int(static_cast<long long>(n) & 3);
    const double pick[2] = { s, c };
    return { pick[q & 1] * kSign[q], pick[(q + 1) & 1] * kSign[(q + 1) & 3] };
}

SinCos rotated(SinCos a, SinCos b)
{
    return { a.sin * b.cos + a.cos * b.sin, a.cos * b.cos - a.sin * b.sin };
}

// One wave sampled at a fixed spacing: scale · sin(phase + i · step).
struct Wave {
    double phase, step, scale;
};

// Two doubles worked on together (the compiler's vector extension, plain SSE2 on x86-64).
using Pair = double __attribute__((vector_size(16)));

// A wave at eight samples in a row, advanced four at a time by sin(x + 4d) = 2 cos(4d) sin(x) -
// sin(x - 4d): two operations a value instead of a sine, and four values under way at once
// instead of each waiting for the one before.
class WaveLanes {
public:
    explicit WaveLanes(const Wave &wave)
    {
        const SinCos start = sinCos(wave.phase);
        const SinCos d1 = sinCos(wave.step);
        const SinCos d2 = rotated(d1, d1);
        const SinCos d4 = rotated(d2, d2);
        const SinCos lanes[4] = { start, rotated(start, d1), rotated(start, d2), rotated(start, rotated(d2, d1)) };
        for (int l = 0; l < 4; ++l) {
            m_low[l / 2][l % 2] = wave.scale * lanes[l].sin;
            m_high[l / 2][l % 2] = wave.scale * rotated(lanes[l], d4).sin;
        }
        m_twiceCos = 2 * d4.cos;
    }
    // The value at the first sample not yet passed, plus l (0..7).
    [[nodiscard]] double at(int l) const { return l < 4 ? m_low[l / 2][l % 2] : m_high[(l - 4) / 2][l % 2]; }
    [[nodiscard]] Pair low(int half) const { return m_low[half]; }
    void advance()
    {
        for (int h = 0; h < 2; ++h) {
            const Pair next = m_twiceCos * m_high[h] - m_low[h];
            m_low[h] = m_high[h];
            m_high[h] = next;
        }
    }

private:
    Pair m_low[2]; // samples i .. i + 3
    Pair m_high[2]; // samples i + 4 .. i + 7
    double m_twiceCos;
};

// One wave advanced a sample at a time by sin(x + d) = 2 cos(d) sin(x) - sin(x - d): for short
// strokes, where setting up the lanes would cost more than it saves.
class WaveWalk {
public:
    explicit WaveWalk(const Wave &wave)
    {
        const SinCos start = sinCos(wave.phase);
        const SinCos step = sinCos(wave.step);
        m_now = wave.scale * start.sin;
        m_next = wave.scale * rotated(start, step).sin;
        m_twiceCos = 2 * step.cos;
    }
    [[nodiscard]] double value() const { return m_now; }
    void advance()
    {
        const double next = m_twiceCos * m_next - m_now;
        m_now = m_next;
        m_next = next;
    }

private:
    double m_now, m_next, m_twiceCos;
};

// The sum of two waves at samples 0 .. count - 1.
void waveSum(double *out, int count, const Wave &a, const Wave &b)
{
    if (count < kLanesFrom) {
        WaveWalk x(a), y(b);
        for (int i = 0; i < count; ++i) {
            out[i] = x.value() + y.value();
            x.advance();
            y.advance();
        }
        return;
    }
    WaveLanes x(a), y(b);
    int i = 0;
    for (; i + 8 <= count; i += 4) {
        for (int h = 0; h < 2; ++h) {
            const Pair sum = x.low(h) + y.low(h);
            std::memcpy(out + i + 2 * h, &sum, sizeof sum);
        }
        x.advance();
        y.advance();
    }
    for (int l = 0; l < 8 && i + l < count; ++l)
        out[i + l] = x.at(l) + y.at(l);
}

// A few hundred doubles on the stack, more on the heap.
class Scratch {
public:
    explicit Scratch(int count)
    {
        if (count > kStack) {
            m_heap = std::make_unique<double[]>(size_t(count));
            m_data = m_heap.get();
        }
    }
    [[nodiscard]] double *data() { return m_data; }

private:
    static constexpr int kStack = 128;
    double m_stack[kStack];
    std::unique_ptr<double[]> m_heap;
    double *m_data = m_stack;
};

// ceil and round to nearest (halves up) for counts: library calls on a machine without a
// rounding instruction, and a stroke needs them every time. x is at least 0.
int ceilCount(double x)
{
    const int whole = int(x);
    return whole < x ? whole + 1 : whole;
}

int roundCount(double x)
{
    const int whole = int(x);
    return x - whole >= 0.5 ? whole + 1 : whole;
}

// One contour of length len made hand-drawn: `at` gives the base point and unit tangent at a
// distance along it.
template <typename At>
void wobbleInto(RoughPoints &out, double len, bool closed, const At &at, double amp, SeededRandom &random,
    double overlap, double step)
{
    const int n = std::max(2, ceilCount(len / step));
    const double w1 = kTwoPi / (70 * random.next() + 90);
    const double w2 = kTwoPi / (18 * random.next() + 22);
    const double phase1 = 6.28 * random.next();
    const double phase2 = 6.28 * random.next();
    const double tilt = (2 * random.next() - 1) * amp * 0.8;
    const int extra = closed ? roundCount(n * overlap) : 0;

    const double spacing = len / n;
    const double slant = tilt / n;
    // The two waves at every sample; the overlap goes round again from the start, so it takes
    // them again from there.
    Scratch scratch(n + 1);
    double *wave = scratch.data();
    waveSum(wave, n + 1, { phase1, w1 * spacing, amp * 0.65 }, { phase2, w2 * spacing, amp * 0.35 });

    QPointF *p = out.begin(n + extra + 1);
    const auto sample = [&](int i, double s, double offset) {
        const auto [position, tangent] = at(s);
        p[i] = position + QPointF(-tangent.y(), tangent.x()) * (offset + slant * i - tilt * 0.5);
    };
    // A product rather than a running sum, and the end itself for the last sample, so an open
    // stroke lands exactly there.
    for (int i = 0; i < n; ++i)
        sample(i, i * spacing, wave[i]);
    sample(n, len, wave[n]);
    for (int i = n + 1; i <= n + extra; ++i)
        sample(i, i * spacing - len, wave[i - n] + amp * 1.4);
    out.end(n + extra + 1, true);
}

void wobbleContour(
    RoughPoints &out, const Contour &contour, double amp, SeededRandom &random, double overlap, double step)
{
    if (contour.length() < 0.5)
        return;
    wobbleInto(
        out, contour.length(), contour.closed(), [&contour](double s) { return contour.at(s); }, amp, random, overlap,
        step);
}

// The contour a shape is walked along; one per thread, so walking allocates nothing.
Contour &scratchContour()
{
    thread_local Contour contour;
    return contour;
}

// The buffer the path-returning shapes are made in.
RoughPoints &scratchPoints()
{
    thread_local RoughPoints points;
    points.clear();
    return points;
}

// A quarter of an ellipse of radii rx, ry as Qt draws it, from (rx, 0) to (0, ry) about its
// centre, flattened once; the other quarters are its mirror images.
const Contour::Chords &quarter(double rx, double ry)
{
    thread_local Contour::Chords chords;
    Contour::chordsOf({ rx, 0 }, { rx, ry * kKappa }, { rx * kKappa, ry }, { 0, ry }, chords);
    return chords;
}

// A closed outline of straight pieces and mirror images of one flattened quarter arc, as Qt
// outlines rounded boxes and ellipses. It is walked as the contour of that outline would be
// (Contour::at), but reads each chord from the quarter instead of writing all of them out.
class QuarterOutline {
public:
    QuarterOutline(const Contour::Chords &quarter, QPointF start)
        : m_quarter(quarter)
        , m_end(start)
    {
    }

    void lineTo(QPointF end)
    {
        const double dx = end.x() - m_end.x(), dy = end.y() - m_end.y();
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length > 0)
            add({ .length = length, .origin = m_end, .vector = (end - m_end) / length }, end);
    }
    // The quarter about centre, its x and y multiplied by sx and sy (each 1 or -1), from its end
    // back to its start when reversed.
    void arc(QPointF centre, double sx, double sy, bool reversed)
    {
        const QPointF last = m_quarter.points[reversed ? 0 : m_quarter.count];
        add({ .length = m_quarter.ends[m_quarter.count],
                .origin = centre,
                .vector = { sx, sy },
                .arc = true,
                .reversed = reversed },
            centre + QPointF(sx * last.x(), sy * last.y()));
    }

    [[nodiscard]] double length() const { return m_length; }

    [[nodiscard]] Contour::Sample at(double s) const
    {
        s = std::clamp(s, 0.0, m_length);
        if (s < m_last) {
            m_cursor = 0;
            m_chord = -1;
        }
        m_last = s;
        while (m_cursor + 1 < m_count && m_pieces[m_cursor].start + m_pieces[m_cursor].length < s - Contour::kTie) {
            ++m_cursor;
            m_chord = -1;
        }
        const Piece &piece = m_pieces[size_t(m_cursor)];
        const double local = s - piece.start;
        if (!piece.arc)
            return { piece.origin + piece.vector * local, piece.vector };
        const Contour::Chords &q = m_quarter;
        const double *ends = q.ends;
        QPointF position, direction;
        // Distances rise along a piece, so the chord is found by walking on from the last one.
        if (!piece.reversed) {
            // The first chord ending at or past the distance (the last one if none does).
            int k = std::max(1, m_chord);
            while (k < q.count && ends[k] < local - Contour::kTie)
                ++k;
            m_chord = k;
            direction = (q.points[k] - q.points[k - 1]) / q.lengths[k];
            position = q.points[k - 1] + direction * (local - ends[k - 1]);
        } else {
            // The same, counted from the quarter's end: the last point i at or before the distance
            // left, and the chord from i + 1 back to i.
            const double left = ends[q.count] - local;
            int i = m_chord < 0 ? q.count - 1 : m_chord;
            while (i > 0 && ends[i] > left + Contour::kTie)
                --i;
            m_chord = i;
            direction = (q.points[i] - q.points[i + 1]) / q.lengths[i + 1];
            position = q.points[i + 1] + direction * (ends[i + 1] - left);
        }
        const double sx = piece.vector.x(), sy = piece.vector.y();
        return { piece.origin + QPointF(sx * position.x(), sy * position.y()),
            QPointF(sx * direction.x(), sy * direction.y()) };
    }

private:
    struct Piece {
        double start = 0;
        double length = 0;
        QPointF origin; // a line's start, an arc's centre
        QPointF vector; // a line's unit direction, an arc's mirroring
        bool arc = false;
        bool reversed = false;
    };

    void add(Piece piece, QPointF end)
    {
        piece.start = m_length;
        m_length += piece.length;
        m_pieces[size_t(m_count++)] = piece;
        m_end = end;
    }

    const Contour::Chords &m_quarter;
    std::array<Piece, 8> m_pieces {};
    int m_count = 0;
    double m_length = 0;
    QPointF m_end; // where the outline is so far
    mutable int m_cursor = 0;
    mutable int m_chord = -1; // in the cursor's arc; -1 before its first sample
    mutable double m_last = 0; // the distance asked last
};

// The outline Qt's addRoundedRect gives, corners at most half the side.
QuarterOutline roundRectOutline(const QRectF &rect, double radius)
{
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const double rx = std::min(radius, w / 2), ry = std::min(radius, h / 2);
    if (rx <= 0 || ry <= 0) {
        QuarterOutline c(quarter(0, 0), rect.topLeft());
        c.lineTo(rect.topRight());
        c.lineTo(rect.bottomRight());
        c.lineTo(rect.bottomLeft());
        c.lineTo(rect.topLeft());
        return c;
    }
    QuarterOutline c(quarter(rx, ry), { x, y + ry });
    c.arc({ x + rx, y + ry }, -1, -1, false);
    c.lineTo({ x + w - rx, y });
    c.arc({ x + w - rx, y + ry }, 1, -1, true);
    c.lineTo({ x + w, y + h - ry });
    c.arc({ x + w - rx, y + h - ry }, 1, 1, false);
    c.lineTo({ x + rx, y + h });
    c.arc({ x + rx, y + h - ry }, -1, 1, true);
    c.lineTo({ x, y + ry });
    return c;
}

// The outline Qt's addEllipse gives: from the right end, down first.
QuarterOutline ellipseOutline(const QRectF &rect)
{
    const double rx = rect.width() / 2, ry = rect.height() / 2;
    const QPointF centre = rect.center();
    QuarterOutline c(quarter(rx, ry), centre + QPointF(rx, 0));
    c.arc(centre, 1, 1, false);
    c.arc(centre, -1, 1, true);
    c.arc(centre, -1, -1, false);
    c.arc(centre, 1, -1, true);
    return c;
}

// A closed outline made hand-drawn.
void wobbleOutline(RoughPoints &out, const QuarterOutline &outline, double amp, int seed, double overlap, double step)
{
    if (outline.length() < 0.5)
        return;
    SeededRandom random(seed);
    wobbleInto(
        out, outline.length(), true, [&outline](double s) { return outline.at(s); }, amp, random, overlap, step);
}

} // namespace

QPointF *RoughPoints::begin(int most)
{
    const size_t needed = size_t(m_size) + size_t(most);
    if (m_store.size() < needed)
        m_store.resize(std::max(needed, 2 * m_store.size()));
    return m_store.data() + m_size;
}

QPainterPath RoughPoints::path() const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (m_runs.empty())
        return path;
    int elements = 0, start = 0;
    for (const Run &run : m_runs) {
        const int m = run.end - start;
        elements += run.smooth ? 3 * m - 4 : m;
        start = run.end;
    }
    path.reserve(elements);
    start = 0;
    for (const Run &run : m_runs) {
        const QPointF *p = m_store.data() + start;
        const int m = run.end - start;
        path.moveTo(p[0]);
        if (run.smooth) {
            // Each quadratic through a sample to the next midpoint, as the cubic quadTo would
            // make of it (the same arithmetic), without quadTo's second round of checks.
            QPointF from = p[0];
            for (int i = 1; i + 1 < m; ++i) {
                const QPointF c = p[i], to = (p[i] + p[i + 1]) / 2;
                if (from == c && c == to)
                    continue; // what quadTo leaves out: nothing to draw
                path.cubicTo((from + 2 * c) / 3, (to + 2 * c) / 3, to);
                from = to;
            }
            path.lineTo(p[m - 1]);
        } else {
            for (int i = 1; i < m; ++i)
                path.lineTo(p[i]);
        }
        start = run.end;
    }
    return path;
}

void Rough::line(RoughPoints &out, QPointF a, QPointF b, int seed, double amp)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len = std::sqrt(dx * dx + dy * dy);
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

void Rough::rect(RoughPoints &out, const QRectF &r, int seed)
{
    constexpr double kAmp = 1.2;
    line(out, { r.left() - 3, r.top() }, { r.right() + 3, r.top() }, seed, kAmp);
    line(out, { r.right(), r.top() - 3 }, { r.right(), r.bottom() + 3 }, seed + 1, kAmp);
    line(out, { r.right() + 3, r.bottom() }, { r.left() - 3, r.bottom() }, seed + 2, kAmp);
    line(out, { r.left(), r.bottom() + 3 }, { r.left(), r.top() - 3 }, seed + 3, kAmp);
}

void Rough::roundRect(RoughPoints &out, const QRectF &rect, int seed, double radius)
{
    const QRectF r = rect.normalized();
    if (!r.isNull())
        wobbleOutline(out, roundRectOutline(r, radius), 1.2, seed, 0.06, 9);
}

void Rough::ellipse(RoughPoints &out, const QRectF &rect, int seed, double amp, double overlap, double step)
{
    const QRectF r = rect.normalized();
    if (!r.isNull())
        wobbleOutline(out, ellipseOutline(r), amp, seed, overlap, step);
}

void Rough::wavyLine(RoughPoints &out, double x0, double x1, double y, int seed, double amp, double wave)
{
    SeededRandom random(seed);
    const double phase = std::numbers::pi * random.next();
    const double slow = wave * 3.7;
    // Whole multiples of 4 from x0 up to x1, so the last point never passes x1 by rounding.
    int count = 0;
    if (x1 >= x0 && x1 - x0 < 4.0 * kMaxRuleSteps) {
        count = int((x1 - x0) / 4);
        while (x0 + 4.0 * count <= x1)
            ++count;
        while (count > 0 && x0 + 4.0 * (count - 1) > x1)
            --count;
    }
    Scratch scratch(count);
    double *rise = scratch.data();
    waveSum(rise, count, { phase, kTwoPi * 4 / wave, 0.5 * amp }, { 0, 4 / slow, 0.5 * amp });
    QPointF *p = out.begin(count + 1);
    p[0] = { x0, y };
    for (int k = 0; k < count; ++k)
        p[k + 1] = { x0 + 4.0 * k, y + rise[k] };
    out.end(count + 1, false);
}

void Rough::arrow(RoughPoints &out, QPointF a, QPointF b, int seed)
{
    line(out, a, b, seed, 0.9);
    const double distance = std::sqrt(QPointF::dotProduct(b - a, b - a));
    if (distance < 1)
        return;
    const QPointF u = (b - a) / distance;
    const QPointF n(-u.y(), u.x());
    const QPointF back = b - 8 * u;
    line(out, back + 4.96 * n, b, seed + 7, 0.4);
    line(out, b, back - 4.96 * n, seed + 8, 0.4);
}

QPainterPath Rough::wobble(const QPainterPath &source, double amp, int seed, double overlap, double step)
{
    RoughPoints &points = scratchPoints();
    SeededRandom random(seed);
    Contour::forEach(source, scratchContour(),
        [&](const Contour &contour) { wobbleContour(points, contour, amp, random, overlap, step); });
    return points.path();
}

QPainterPath Rough::line(QPointF a, QPointF b, int seed, double amp)
{
    RoughPoints &points = scratchPoints();
    line(points, a, b, seed, amp);
    return points.path();
}

QPainterPath Rough::rect(const QRectF &r, int seed)
{
    RoughPoints &points = scratchPoints();
    rect(points, r, seed);
    return points.path();
}

QPainterPath Rough::roundRect(const QRectF &rect, int seed, double radius)
{
    RoughPoints &points = scratchPoints();
    roundRect(points, rect, seed, radius);
    return points.path();
}

QPainterPath Rough::ellipse(const QRectF &rect, int seed, double amp, double overlap, double step)
{
    RoughPoints &points = scratchPoints();
    ellipse(points, rect, seed, amp, overlap, step);
    return points.path();
}

QPainterPath Rough::wavyLine(double x0, double x1, double y, int seed, double amp, double wave)
{
    RoughPoints &points = scratchPoints();
    wavyLine(points, x0, x1, y, seed, amp, wave);
    return points.path();
}

QPainterPath Rough::arrow(QPointF a, QPointF b, int seed)
{
    RoughPoints &points = scratchPoints();
    arrow(points, a, b, seed);
    return points.path();
}

} // namespace ivra::whiteboard
