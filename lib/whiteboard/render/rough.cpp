#include "rough.h"

#include "contour_walk.h"
#include "seeded_random.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <type_traits>

namespace ivra::whiteboard {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Qt's quarter-arc control distance, so an outline made here flattens as the exact path would.
constexpr double kKappa = 0.5522847498;
// A wavy rule is a point every 4 units: far wider than any board.
constexpr int kMaxRuleSteps = 1 << 20;
// Waves of this many samples or more are worked out four samples at a time, shorter ones two.
constexpr int kLanesFrom = 8;

// Two doubles worked on together (the compiler's vector extension, plain SSE2 on x86-64): the
// two waves of a stroke side by side, or two samples in a row of one wave.
using Pair = double __attribute__((vector_size(16)));

struct SinCos {
    Pair sin, cos;
};

// Sines and cosines of two angles at once, from the classic fdlibm kernels after a Cody-Waite
// reduction by pi/2: within an ulp or two for the angles strokes use (below 1e5), the same on
// every machine, and a few times cheaper than library calls, which were most of a short stroke's
// cost.
SinCos sinCos(Pair x)
{
    constexpr double kTwoOverPi = 6.36619772367581382433e-01;
    constexpr double kPiOver2Hi = 1.57079632673412561417e+00;
    constexpr double kPiOver2Lo = 6.07710050650619224932e-11;
    // Rounded to the nearest by adding and taking away 1.5 · 2^52 (what nearbyint does, without
    // the call that a machine lacking a rounding instruction makes for it).
    constexpr double kRound = 6755399441055744.0;
    const Pair shifted = x * kTwoOverPi + kRound; // the quarter turn's count in its low bits
    const Pair n = shifted - kRound;
    const Pair r = (x - n * kPiOver2Hi) - n * kPiOver2Lo;
    const Pair z = r * r;
    const Pair s = r
        + z * r
            * (-1.66666666666666324348e-01
                + z
                    * (8.33333333332248946124e-03
                        + z
                            * (-1.98412698298579493134e-04
                                + z
                                    * (2.75573137070700676789e-06
                                        + z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
    const Pair h = 0.5 * z;
    const Pair w = 1.0 - h;
    const Pair c = w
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
    // The quadrant picks which of the two and its sign, by masks rather than branches: a phase's
    // quadrant is random, so a branch on it would be mispredicted half the time.
    using Bits = long long __attribute__((vector_size(16)));
    const Bits q = std::bit_cast<Bits>(shifted);
    const Bits swap = -(q & 1); // all ones in an odd quadrant
    const Bits sinBits = std::bit_cast<Bits>(s), cosBits = std::bit_cast<Bits>(c);
    const Bits sine = ((sinBits & ~swap) | (cosBits & swap)) ^ ((q & 2) << 62);
    const Bits cosine = ((cosBits & ~swap) | (sinBits & swap)) ^ (((q + 1) & 2) << 62);
    return { std::bit_cast<Pair>(sine), std::bit_cast<Pair>(cosine) };
}

SinCos rotated(SinCos a, SinCos b)
{
    return { a.sin * b.cos + a.cos * b.sin, a.cos * b.cos - a.sin * b.sin };
}

constexpr int kMostLanes = 4;

// Turns of 1 to kMostLanes steps of both waves (by[k]: k steps), which depend on the spacing
// alone.
struct Turns {
    SinCos by[kMostLanes + 1];
};

Turns turnsOf(Pair step)
{
    Turns turns;
    turns.by[1] = sinCos(step);
    for (int k = 2; k <= kMostLanes; ++k)
        turns.by[k] = rotated(turns.by[k / 2], turns.by[k - k / 2]);
    return turns;
}

// Two waves, scale · sin(phase + i · step) each, summed at samples 0, 1, 2, …; held `Lanes`
// samples at a time and advanced by sin(x + L·d) = 2 cos(L·d) sin(x) - sin(x - L·d): two
// operations a value instead of a sine, and L values under way at once instead of each waiting
// for the one before.
template <int Lanes> class WaveSum {
    static constexpr int kPairs = Lanes / 2;
    static_assert(Lanes <= kMostLanes);

public:
    // Each argument holds the first wave's value in lane 0 and the second's in lane 1.
    WaveSum(Pair phase, const Turns &turns, Pair scale)
    {
        const SinCos start = sinCos(phase);
        const SinCos *by = turns.by;
        Pair low[Lanes], high[Lanes]; // low[k]: both waves at sample k
        low[0] = scale * start.sin;
        high[0] = scale * rotated(start, by[Lanes]).sin;
        for (int k = 1; k < Lanes; ++k) {
            const SinCos at = rotated(start, by[k]);
            low[k] = scale * at.sin;
            high[k] = scale * rotated(at, by[Lanes]).sin;
        }
        for (int w = 0; w < 2; ++w) {
            for (int p = 0; p < kPairs; ++p) {
                m_low[w][p] = Pair { low[2 * p][w], low[2 * p + 1][w] };
                m_high[w][p] = Pair { high[2 * p][w], high[2 * p + 1][w] };
            }
            const double twiceCos = 2 * by[Lanes].cos[w];
            m_twiceCos[w] = Pair { twiceCos, twiceCos };
        }
    }
    // The sum at samples i + 2p and i + 2p + 1, i being the first sample not yet passed.
    [[nodiscard]] Pair at(int p) const { return m_low[0][p] + m_low[1][p]; }
    void advance()
    {
        for (int w = 0; w < 2; ++w) {
            for (int p = 0; p < kPairs; ++p) {
                const Pair next = m_twiceCos[w] * m_high[w][p] - m_low[w][p];
                m_low[w][p] = m_high[w][p];
                m_high[w][p] = next;
            }
        }
    }

private:
    Pair m_low[2][kPairs]; // [wave][pair]: samples i .. i + L - 1
    Pair m_high[2][kPairs]; // samples i + L .. i + 2L - 1
    Pair m_twiceCos[2];
};

// Calls take(i, sums) for i = 0, 2, 4, … below count, sums holding the two waves' sum at samples
// i and i + 1 (the last pair may run one past count).
template <typename Take> void forWaveSums(int count, Pair phase, const Turns &turns, Pair scale, const Take &take)
{
    const auto run = [&](auto lanes) {
        constexpr int kLanes = decltype(lanes)::value;
        WaveSum<kLanes> waves(phase, turns, scale);
        for (int i = 0; i < count; i += kLanes) {
            for (int p = 0; p < kLanes / 2 && i + 2 * p < count; ++p)
                take(i + 2 * p, waves.at(p));
            waves.advance();
        }
    };
    if (count < kLanesFrom)
        run(std::integral_constant<int, 2> {});
    else
        run(std::integral_constant<int, 4> {});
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

// What the five draws make of a contour of length len: its sample count and spacing, its slant
// and the two waves (first in lane 0, second in lane 1) at the spacing.
struct Sway {
    int n;
    double spacing, slant, tilt;
    Pair phase, step, scale;
};

Sway swayOf(double len, double amp, SeededRandom &random, double step)
{
    const int n = std::max(2, ceilCount(len / step));
    const double r1 = random.next(), r2 = random.next();
    const Pair w = kTwoPi / Pair { 70 * r1 + 90, 18 * r2 + 22 };
    const double phase1 = 6.28 * random.next();
    const double phase2 = 6.28 * random.next();
    const double tilt = (2 * random.next() - 1) * amp * 0.8;
    // Divided together: both waves, and the spacing with the slant.
    const Pair perSample = Pair { len, tilt } / double(n);
    return { .n = n,
        .spacing = perSample[0],
        .slant = perSample[1],
        .tilt = tilt,
        .phase = Pair { phase1, phase2 },
        .step = w * perSample[0],
        .scale = Pair { amp * 0.65, amp * 0.35 } };
}

// Points x and y of two samples in a row, written as the two points they are.
void store(QPointF *p, Pair x, Pair y)
{
    const Pair first = __builtin_shuffle(x, y, (long long __attribute__((vector_size(16)))) { 0, 2 });
    const Pair second = __builtin_shuffle(x, y, (long long __attribute__((vector_size(16)))) { 1, 3 });
    std::memcpy(static_cast<void *>(p), &first, sizeof first);
    std::memcpy(static_cast<void *>(p + 1), &second, sizeof second);
}

// A straight stroke from a to b (len apart, at least 0.5): its base points and normal need no
// walk, so each pair of samples is a handful of operations on both at once.
void wobbleStraight(RoughPoints &out, QPointF a, QPointF b, double len, double amp, SeededRandom &random, double step)
{
    const Sway sway = swayOf(len, amp, random, step);
    const int n = sway.n;
    const double ux = (b.x() - a.x()) / len, uy = (b.y() - a.y()) / len;
    QPointF *p = out.begin(n + 2); // the last pair may write one past the end
    Pair index { 0, 1 };
    double last = 0; // the offset at the end
    forWaveSums(n + 1, sway.phase, turnsOf(sway.step), sway.scale, [&](int i, Pair sums) {
        const Pair s = index * sway.spacing;
        const Pair offset = sums + sway.slant * index - sway.tilt * 0.5;
        store(p + i, a.x() + ux * s - uy * offset, a.y() + uy * s + ux * offset);
        if (i + 1 >= n)
            last = offset[n - i];
        index += 2;
    });
    // The end itself, so an open stroke lands exactly there.
    p[n] = b + QPointF(-uy, ux) * last;
    out.end(n + 1, true);
}

// One contour of length len made hand-drawn: `at` gives the base point and unit tangent at a
// distance along it.
template <typename At>
void wobbleInto(RoughPoints &out, double len, bool closed, const At &at, double amp, SeededRandom &random,
    double overlap, double step)
{
    const Sway sway = swayOf(len, amp, random, step);
    const int n = sway.n;
    const int extra = closed ? roundCount(n * overlap) : 0;
    // The offset at every sample; the overlap goes round again from the start, so it takes the
    // waves again from there.
    Scratch scratch(n + 2);
    double *offset = scratch.data();
    Pair index { 0, 1 };
    forWaveSums(n + 1, sway.phase, turnsOf(sway.step), sway.scale, [&](int i, Pair sums) {
        const Pair both = sums + sway.slant * index - sway.tilt * 0.5;
        std::memcpy(offset + i, &both, sizeof both);
        index += 2;
    });
    QPointF *p = out.begin(n + extra + 1);
    const auto sample = [&](int i, double s, double sideways) {
        const auto [position, tangent] = at(s);
        p[i] = position + QPointF(-tangent.y(), tangent.x()) * sideways;
    };
    // A product rather than a running sum, and the end itself for the last sample.
    for (int i = 0; i < n; ++i)
        sample(i, i * sway.spacing, offset[i]);
    sample(n, len, offset[n]);
    for (int i = n + 1; i <= n + extra; ++i)
        sample(i, i * sway.spacing - len, offset[i - n] + sway.slant * n + amp * 1.4);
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
// centre, flattened once; the other quarters are its mirror images. With each chord's unit
// direction, so a sample on it needs no division.
struct Quarter {
    double rx = -1, ry = -1;
    Contour::Chords chords;
    QPointF directions[Contour::Chords::kMax + 1]; // directions[k]: from points[k - 1] to points[k]
    // Where a walk to a distance d starts, d falling in bucket b = d · perUnit: forward, the
    // first chord k ending at or past (b - 1) / perUnit; backward, the last point i at or before
    // (b + 2) / perUnit. One or two steps on from there reach the sample's chord, mostly without
    // a branch (a walk from the last sample's chord took two or three, each a coin toss).
    static constexpr int kBuckets = 128;
    double perUnit = 0;
    std::uint8_t forward[kBuckets + 1];
    std::uint8_t backward[kBuckets + 1];

    [[nodiscard]] int bucket(double d) const { return std::clamp(int(d * perUnit), 0, kBuckets); }
};

// The quarters of the last few sizes: a board's rounded boxes share their corners' radius, and
// its bullets, doodles and figures repeat their ellipses.
const Quarter &quarter(double rx, double ry)
{
    constexpr int kKept = 8;
    thread_local std::array<Quarter, kKept> kept;
    thread_local int next = 0;
    for (const Quarter &q : kept) {
        if (q.rx == rx && q.ry == ry)
            return q;
    }
    Quarter &q = kept[size_t(next)];
    next = (next + 1) % kKept;
    q.rx = rx;
    q.ry = ry;
    Contour::Chords &c = q.chords;
    Contour::chordsOf({ rx, 0 }, { rx, ry * kKappa }, { rx * kKappa, ry }, { 0, ry }, c);
    for (int k = 1; k <= c.count; ++k)
        q.directions[k] = (c.points[k] - c.points[k - 1]) / c.lengths[k];
    const double length = c.ends[c.count];
    q.perUnit = length > 0 ? Quarter::kBuckets / length : 0;
    int k = 1, i = 0;
    for (int b = 0; b <= Quarter::kBuckets; ++b) {
        const double from = (b - 1) * length / Quarter::kBuckets, to = (b + 2) * length / Quarter::kBuckets;
        while (k < c.count && c.ends[k] < from - Contour::kTie)
            ++k;
        while (i + 1 < c.count && c.ends[i + 1] <= to + Contour::kTie)
            ++i;
        q.forward[b] = std::uint8_t(k);
        q.backward[b] = std::uint8_t(i);
    }
    return q;
}

// A closed outline of straight pieces and mirror images of one flattened quarter arc, as Qt
// outlines rounded boxes and ellipses. It is walked as the contour of that outline would be
// (Contour::at), but reads each chord from the quarter instead of writing all of them out.
class QuarterOutline {
public:
    QuarterOutline(const Quarter &quarter, QPointF start)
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
        const Contour::Chords &q = m_quarter.chords;
        const QPointF last = q.points[reversed ? 0 : q.count];
        add({ .length = q.ends[q.count], .origin = centre, .vector = { sx, sy }, .arc = true, .reversed = reversed },
            centre + QPointF(sx * last.x(), sy * last.y()));
    }

    [[nodiscard]] double length() const { return m_length; }

    [[nodiscard]] Contour::Sample at(double s) const
    {
        s = std::clamp(s, 0.0, m_length);
        if (s < m_last)
            m_cursor = 0;
        m_last = s;
        while (m_cursor + 1 < m_count && m_pieces[m_cursor].start + m_pieces[m_cursor].length < s - Contour::kTie)
            ++m_cursor;
        const Piece &piece = m_pieces[size_t(m_cursor)];
        const double local = s - piece.start;
        if (!piece.arc)
            return { piece.origin + piece.vector * local, piece.vector };
        const Contour::Chords &q = m_quarter.chords;
        const double *ends = q.ends;
        QPointF position, direction;
        // The chord is found from the distance's bucket.
        if (!piece.reversed) {
            // The first chord ending at or past the distance (the last one if none does).
            const double to = local - Contour::kTie;
            int k = m_quarter.forward[m_quarter.bucket(local)];
            k += int(k < q.count && ends[k] < to);
            k += int(k < q.count && ends[k] < to);
            while (k < q.count && ends[k] < to)
                ++k;
            direction = m_quarter.directions[k];
            position = q.points[k - 1] + direction * (local - ends[k - 1]);
        } else {
            // The same, counted from the quarter's end: the last point i at or before the distance
            // left, and the chord from i + 1 back to i.
            const double left = ends[q.count] - local;
            const double to = left + Contour::kTie;
            int i = m_quarter.backward[m_quarter.bucket(left)];
            i -= int(i > 0 && ends[i] > to);
            i -= int(i > 0 && ends[i] > to);
            while (i > 0 && ends[i] > to)
                --i;
            direction = -m_quarter.directions[i + 1];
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

    const Quarter &m_quarter;
    std::array<Piece, 8> m_pieces {};
    int m_count = 0;
    double m_length = 0;
    QPointF m_end; // where the outline is so far
    mutable int m_cursor = 0;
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
    wobbleStraight(out, a, b, len, amp, random, 14);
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
    QPointF *p = out.begin(count + 2); // the last pair may write one past the end
    p[0] = { x0, y };
    Pair k { 0, 1 };
    // The turns depend on the wavelength alone, and a board's rules share one or two.
    thread_local double lastWave = 0;
    thread_local Turns turns;
    if (wave != lastWave) {
        turns = turnsOf(Pair { kTwoPi * 4 / wave, 4 / slow });
        lastWave = wave;
    }
    forWaveSums(count, Pair { phase, 0 }, turns, Pair { 0.5 * amp, 0.5 * amp }, [&](int i, Pair rise) {
        store(p + 1 + i, x0 + 4.0 * k, y + rise);
        k += 2;
    });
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
