#include "rough.h"

#include "contour_walk.h"
#include "seeded_random.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <type_traits>

namespace ivra::whiteboard {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Qt's quarter-arc control distance, so an outline made here flattens as the exact path would.
constexpr double kKappa = 0.5522847498;
// A wavy rule is a point every 4 units: far wider than any board.
constexpr int kMaxRuleSteps = 1 << 20;
// Waves of this many samples or more are worked out four samples at a time, shorter ones two;
// a wavy rule's from kRuleLanesFrom on eight, whose waves' recurrences would otherwise be most of
// its time.
constexpr int kLanesFrom = 8;
constexpr int kRuleLanesFrom = 16;
constexpr int kMostLanes = 8;

// Doubles worked on together (the compiler's vector extension): two at a time on every x86-64
// (SSE2), four where the processor has AVX2. Each element goes through the same operations
// either way, so both widths give the same bits. Vectors are passed by reference and returned
// in structs: a quad passed by value outside the AVX2 code would change the calling convention.
using Pair = double __attribute__((vector_size(16)));
using Quad = double __attribute__((vector_size(32)));
// Eight at a time: one register with AVX-512, split into quads or pairs by the compiler elsewhere,
// so a wavy rule's points are written once for every width.
using Oct = double __attribute__((vector_size(64)));
template <typename V> struct BitsFor;
template <> struct BitsFor<Pair> {
    using Type = long long __attribute__((vector_size(16)));
};
template <> struct BitsFor<Quad> {
    using Type = long long __attribute__((vector_size(32)));
};
template <> struct BitsFor<Oct> {
    using Type = long long __attribute__((vector_size(64)));
};
template <typename V> constexpr int kWidth = int(sizeof(V) / sizeof(double));

template <typename V> struct SinCos {
    V sin, cos;
};

// Sines and cosines of two or four angles at once, from the classic fdlibm kernels after a
// Cody-Waite reduction by pi/2: within an ulp or two for the angles strokes use (below 1e5), the
// same on every machine, and a few times cheaper than library calls, which were most of a short
// stroke's cost.
template <typename V> SinCos<V> sinCos(const V &x)
{
    constexpr double kTwoOverPi = 6.36619772367581382433e-01;
    constexpr double kPiOver2Hi = 1.57079632673412561417e+00;
    constexpr double kPiOver2Lo = 6.07710050650619224932e-11;
    // Rounded to the nearest by adding and taking away 1.5 · 2^52 (what nearbyint does, without
    // the call that a machine lacking a rounding instruction makes for it).
    constexpr double kRound = 6755399441055744.0;
    const V shifted = x * kTwoOverPi + kRound; // the quarter turn's count in its low bits
    const V n = shifted - kRound;
    const V r = (x - n * kPiOver2Hi) - n * kPiOver2Lo;
    const V z = r * r;
    // The polynomials by Estrin's scheme: pairs of terms side by side and then combined, instead
    // of one multiply-add after another, so each is about half as long a chain (a short stroke's
    // sines are on its critical path).
    const V z2 = z * z;
    const V z4 = z2 * z2;
    const V sinTail = (-1.66666666666666324348e-01 + z * 8.33333333332248946124e-03)
        + z2 * (-1.98412698298579493134e-04 + z * 2.75573137070700676789e-06)
        + z4 * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10);
    const V s = r + (z * r) * sinTail;
    const V cosTail = (4.16666666666666019037e-02 + z * -1.38888888887411625e-03)
        + z2 * (2.48015872894767294178e-05 + z * -2.75573143513906633035e-07)
        + z4 * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11);
    const V h = 0.5 * z;
    const V w = 1.0 - h;
    const V c = w + (((1.0 - w) - h) + z2 * cosTail);
    // The quadrant picks which of the two and its sign, by masks rather than branches: a phase's
    // quadrant is random, so a branch on it would be mispredicted half the time.
    using Bits = typename BitsFor<V>::Type;
    const Bits q = __builtin_bit_cast(Bits, shifted);
    const Bits swap = -(q & 1); // all ones in an odd quadrant
    const Bits sinBits = __builtin_bit_cast(Bits, s), cosBits = __builtin_bit_cast(Bits, c);
    const Bits sine = ((sinBits & ~swap) | (cosBits & swap)) ^ ((q & 2) << 62);
    const Bits cosine = ((cosBits & ~swap) | (sinBits & swap)) ^ (((q + 1) & 2) << 62);
    return { __builtin_bit_cast(V, sine), __builtin_bit_cast(V, cosine) };
}

SinCos<Pair> rotated(const SinCos<Pair> &a, const SinCos<Pair> &b)
{
    return { a.sin * b.cos + a.cos * b.sin, a.cos * b.cos - a.sin * b.sin };
}

// Turns of 1 to Most steps of both waves (by[k]: k steps), which depend on the spacing alone.
template <int Most> struct Turns {
    SinCos<Pair> by[Most + 1];
};

template <int Most> Turns<Most> turnsFrom(const SinCos<Pair> &step)
{
    Turns<Most> turns;
    turns.by[1] = step;
    for (int k = 2; k <= Most; ++k)
        turns.by[k] = rotated(turns.by[k / 2], turns.by[k - k / 2]);
    return turns;
}

// Both waves' phases (first in lane 0, second in lane 1) and steps at once: one call for the
// four where the vectors hold four.
template <typename V> struct Start {
    SinCos<Pair> phase;
    Turns<4> turns;
};

template <typename V> Start<V> startOf(const Pair &phase, const Pair &step)
{
    if constexpr (kWidth<V> == 4) {
        const SinCos<Quad> both = sinCos(Quad { phase[0], phase[1], step[0], step[1] });
        return { .phase
            = { __builtin_shufflevector(both.sin, both.sin, 0, 1), __builtin_shufflevector(both.cos, both.cos, 0, 1) },
            .turns = turnsFrom<4>({ __builtin_shufflevector(both.sin, both.sin, 2, 3),
                __builtin_shufflevector(both.cos, both.cos, 2, 3) }) };
    } else {
        return { .phase = sinCos(phase), .turns = turnsFrom<4>(sinCos(step)) };
    }
}

// Two waves, scale · sin(phase + i · step) each, summed at samples 0, 1, 2, …; held `Lanes`
// samples at a time, in vectors of V, and advanced by sin(x + L·d) = 2 cos(L·d) sin(x) -
// sin(x - L·d): two operations a value instead of a sine, and L values under way at once instead
// of each waiting for the one before.
template <int Lanes, typename V> class WaveSum {
    static constexpr int kVectors = Lanes / kWidth<V>;
    static_assert(Lanes <= kMostLanes && kVectors >= 1);

public:
    // turns[k]: k steps' turn, for k up to Lanes.
    WaveSum(const SinCos<Pair> &start, const SinCos<Pair> *turns, const Pair &scale)
    {
        const SinCos<Pair> &by = turns[Lanes];
        for (int w = 0; w < 2; ++w) {
            for (int v = 0; v < kVectors; ++v) {
                // Sample k is the start turned by k steps (k = 0: by nothing).
                V cosK, sinK;
                for (int j = 0; j < kWidth<V>; ++j) {
                    const int k = v * kWidth<V> + j;
                    cosK[j] = k == 0 ? 1.0 : turns[k].cos[w];
                    sinK[j] = k == 0 ? 0.0 : turns[k].sin[w];
                }
                const V sine = start.sin[w] * cosK + start.cos[w] * sinK;
                const V cosine = start.cos[w] * cosK - start.sin[w] * sinK;
                m_low[w][v] = scale[w] * sine;
                m_high[w][v] = scale[w] * (sine * by.cos[w] + cosine * by.sin[w]);
            }
            m_twiceCos[w] = V {} + 2 * by.cos[w];
        }
    }
    // The sum at samples i + v·width onwards, i being the first sample not yet passed.
    [[nodiscard]] const V &at(int v)
    {
        m_sum = m_low[0][v] + m_low[1][v];
        return m_sum;
    }
    void advance()
    {
        for (int w = 0; w < 2; ++w) {
            for (int v = 0; v < kVectors; ++v) {
                const V next = m_twiceCos[w] * m_high[w][v] - m_low[w][v];
                m_low[w][v] = m_high[w][v];
                m_high[w][v] = next;
            }
        }
    }

private:
    V m_low[2][kVectors]; // [wave][vector]: samples i .. i + L - 1
    V m_high[2][kVectors]; // samples i + L .. i + 2L - 1
    V m_twiceCos[2];
    V m_sum;
};

// Calls take(i, sums) for i = 0, w, 2w, … below count, sums holding the two waves' sum at
// samples i .. i + w - 1 (the last vector may run past count); w is V's width, or two for short
// waves. Long waves run Long lanes (turns[k] is k steps' turn, up to Long).
template <typename V, int Long = 4, typename Take>
void forWaveSums(int count, const SinCos<Pair> &phase, const SinCos<Pair> *turns, const Pair &scale, const Take &take)
{
    const auto run = [&](auto lanes, auto width) {
        constexpr int kLanes = decltype(lanes)::value;
        using W = typename decltype(width)::type;
        constexpr int kStep = kWidth<W>;
        WaveSum<kLanes, W> waves(phase, turns, scale);
        for (int i = 0; i < count; i += kLanes) {
            for (int v = 0; v < kLanes / kStep && i + kStep * v < count; ++v)
                take(i + kStep * v, waves.at(v));
            waves.advance();
        }
    };
    if (count < kLanesFrom)
        run(std::integral_constant<int, 2> {}, std::type_identity<Pair> {});
    else if (Long == 4 || count < kRuleLanesFrom)
        run(std::integral_constant<int, 4> {}, std::type_identity<V> {});
    else
        run(std::integral_constant<int, Long> {}, std::type_identity<V> {});
}

// {first, first + 1, …} as doubles.
template <typename V> struct Counting {
    V value;
    explicit Counting(int first)
    {
        if constexpr (kWidth<V> == 8)
            value = Oct { 0, 1, 2, 3, 4, 5, 6, 7 } + double(first);
        else if constexpr (kWidth<V> == 4)
            value = Quad { 0, 1, 2, 3 } + double(first);
        else
            value = Pair { 0, 1 } + double(first);
    }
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

// 1 / n for the sample counts of most strokes: a product instead of a division on a short
// stroke's critical path.
constexpr int kInverses = 512;
constexpr std::array<double, kInverses> kInverse = [] {
    std::array<double, kInverses> inverse {};
    for (int n = 1; n < kInverses; ++n)
        inverse[size_t(n)] = 1.0 / n;
    return inverse;
}();

// A stroke's five draws in order. Where the eights are there, SplitMix64's steps for all five
// at once (its products are 64-bit products, which AVX-512 has); the same values either way.
template <bool Eights> std::array<double, 5> fiveDraws(SeededRandom &random)
{
    if constexpr (Eights) {
        using Lanes = unsigned long long __attribute__((vector_size(64)));
        constexpr auto kStep = SeededRandom::kStep;
        const Lanes steps { kStep, 2 * kStep, 3 * kStep, 4 * kStep, 5 * kStep, 6 * kStep, 7 * kStep, 8 * kStep };
        Lanes z = random.skip(5) + steps;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const Oct draws = __builtin_convertvector(z >> 11, Oct) * 0x1.0p-53;
        return { draws[0], draws[1], draws[2], draws[3], draws[4] };
    } else {
        std::array<double, 5> draws;
        for (double &draw : draws)
            draw = random.next();
        return draws;
    }
}

template <bool Eights> Sway swayOf(double len, double amp, SeededRandom &random, double step)
{
    const int n = std::max(2, ceilCount(len / step));
    const auto [r1, r2, r3, r4, r5] = fiveDraws<Eights>(random);
    const Pair w = kTwoPi / Pair { 70 * r1 + 90, 18 * r2 + 22 };
    const double phase1 = 6.28 * r3;
    const double phase2 = 6.28 * r4;
    const double tilt = (2 * r5 - 1) * amp * 0.8;
    // Divided together: the spacing with the slant.
    const Pair perSample = n < kInverses ? Pair { len, tilt } * kInverse[size_t(n)] : Pair { len, tilt } / double(n);
    return { .n = n,
        .spacing = perSample[0],
        .slant = perSample[1],
        .tilt = tilt,
        .phase = Pair { phase1, phase2 },
        .step = w * perSample[0],
        .scale = Pair { amp * 0.65, amp * 0.35 } };
}

// Points with x and y from two vectors, written as the points they are; and plain values.
void store(double *to, const Pair &values)
{
    std::memcpy(to, &values, sizeof values);
}

void store(double *to, const Quad &values)
{
    std::memcpy(to, &values, sizeof values);
}

void store(QPointF *p, const Pair &x, const Pair &y)
{
    const Pair first = __builtin_shufflevector(x, y, 0, 2), second = __builtin_shufflevector(x, y, 1, 3);
    std::memcpy(static_cast<void *>(p), &first, sizeof first);
    std::memcpy(static_cast<void *>(p + 1), &second, sizeof second);
}

void store(QPointF *p, const Quad &x, const Quad &y)
{
    const Quad first = __builtin_shufflevector(x, y, 0, 4, 1, 5), second = __builtin_shufflevector(x, y, 2, 6, 3, 7);
    std::memcpy(static_cast<void *>(p), &first, sizeof first);
    std::memcpy(static_cast<void *>(p + 2), &second, sizeof second);
}

// A straight stroke from a to b (len apart, at least 0.5): its base points and normal need no
// walk, so each group of samples is a handful of operations on all of them at once.
template <typename V, bool Eights>
void wobbleStraight(RoughPoints &out, QPointF a, QPointF b, double len, double amp, SeededRandom &random, double step)
{
    const Sway sway = swayOf<Eights>(len, amp, random, step);
    const int n = sway.n;
    const double ux = (b.x() - a.x()) / len, uy = (b.y() - a.y()) / len;
    QPointF *p = out.begin(n + kMostLanes); // the last group may write past the end
    // With the eights, four samples' points are one register, each sample's values in both its
    // lanes (x = (a.x + ux·s) + -uy·offset: the same sums).
    const Oct origin { a.x(), a.y(), a.x(), a.y(), a.x(), a.y(), a.x(), a.y() };
    const Oct along { ux, uy, ux, uy, ux, uy, ux, uy };
    const Oct across { -uy, ux, -uy, ux, -uy, ux, -uy, ux };
    const Start<V> start = startOf<V>(sway.phase, sway.step);
    double last = 0; // the offset at the end
    forWaveSums<V>(n + 1, start.phase, start.turns.by, sway.scale, [&](int i, const auto &sums) {
        using W = std::remove_cvref_t<decltype(sums)>;
        const W index = Counting<W>(i).value;
        if constexpr (Eights && kWidth<W> == 4) {
            const Oct twice = __builtin_shufflevector(index, index, 0, 0, 1, 1, 2, 2, 3, 3);
            const Oct offset
                = __builtin_shufflevector(sums, sums, 0, 0, 1, 1, 2, 2, 3, 3) + sway.slant * twice - sway.tilt * 0.5;
            const Oct point = (origin + along * (twice * sway.spacing)) + across * offset;
            std::memcpy(static_cast<void *>(p + i), &point, sizeof point);
            if (n - i < 4)
                last = offset[2 * (n - i)];
        } else {
            const W s = index * sway.spacing;
            const W offset = sums + sway.slant * index - sway.tilt * 0.5;
            store(p + i, a.x() + ux * s - uy * offset, a.y() + uy * s + ux * offset);
            if (n - i < kWidth<W>)
                last = offset[n - i];
        }
    });
    // The end itself, so an open stroke lands exactly there.
    p[n] = b + QPointF(-uy, ux) * last;
    out.end(n + 1, true);
}

// The distances of a stroke's samples along its contour: i · spacing + shift below cut, len from
// there (a shift of 0 or -len: the same sums as i · spacing and i · spacing - len).
struct Distances {
    double spacing, shift, len;
    int cut;
    double operator()(int i) const { return i < cut ? i * spacing + shift : len; }
};

// One contour of length len made hand-drawn: walk(p, from, to, distance, sideways) writes the
// samples from..to - 1, each at distance(i) along the contour (rising from `from` on) pushed
// sideways by sideways[i].
template <typename V, bool Eights, typename Walk>
void wobbleInto(RoughPoints &out, double len, bool closed, const Walk &walk, double amp, SeededRandom &random,
    double overlap, double step)
{
    const Sway sway = swayOf<Eights>(len, amp, random, step);
    const int n = sway.n;
    const int extra = closed ? roundCount(n * overlap) : 0;
    // The offset at every sample; the overlap goes round again from the start, so it takes the
    // waves again from there.
    double *sideways = out.scratch(n + extra + kMostLanes);
    const Start<V> start = startOf<V>(sway.phase, sway.step);
    forWaveSums<V>(n + 1, start.phase, start.turns.by, sway.scale, [&](int i, const auto &sums) {
        using W = std::remove_cvref_t<decltype(sums)>;
        store(sideways + i, sums + sway.slant * Counting<W>(i).value - sway.tilt * 0.5);
    });
    for (int i = n + 1; i <= n + extra; ++i)
        sideways[i] = sideways[i - n] + sway.slant * n + amp * 1.4;
    QPointF *p = out.begin(n + extra + 1);
    // A product rather than a running sum, and the end itself for the last sample. Below n,
    // i · spacing stays below len, and the overlap (extra < n) stays within 0..len.
    walk(p, 0, n + 1, Distances { .spacing = sway.spacing, .shift = 0, .len = len, .cut = n }, sideways);
    walk(p, n + 1, n + extra + 1,
        Distances { .spacing = sway.spacing, .shift = -len, .len = len, .cut = n + extra + 1 }, sideways);
    out.end(n + extra + 1, true);
}

void wobbleContour(
    RoughPoints &out, const Contour &contour, double amp, SeededRandom &random, double overlap, double step)
{
    if (contour.length() < 0.5)
        return;
    const auto walk = [&contour](QPointF *p, int from, int to, const Distances &distance, const double *sideways) {
        for (int i = from; i < to; ++i) {
            const auto [position, tangent] = contour.at(distance(i));
            p[i] = position + QPointF(-tangent.y(), tangent.x()) * sideways[i];
        }
    };
    wobbleInto<Pair, false>(out, contour.length(), contour.closed(), walk, amp, random, overlap, step);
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
        q.directions[k] = c.lengths[k] > 0 ? (c.points[k] - c.points[k - 1]) / c.lengths[k] : QPointF();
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
// (Contour::at), but reads each chord from the quarter instead of writing all of them out, and
// takes the samples piece by piece, each piece's kind settled once for all of its samples.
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

    // The samples from..to - 1 (see wobbleInto), their distances within 0..length(), each as the
    // piece it falls on (piece[i - from]), its place from that piece's origin and its normal
    // (at[i - from], normal[i - from]): the sample is (origin + at) + normal · its offset.
    void frames(int from, int to, const Distances &distance, std::uint8_t *piece, Pair *at, Pair *normal) const
    {
        int i = from;
        for (int c = 0; c < m_count && i < to; ++c) {
            const Piece &on = m_pieces[c];
            const auto keep = [&](int k, const Pair &place, const Pair &turned) {
                piece[k - from] = std::uint8_t(c);
                at[k - from] = place;
                normal[k - from] = turned;
            };
            // A sample belongs to the first piece ending at or past it, give or take kTie.
            const double bound = c + 1 < m_count ? on.end : std::numeric_limits<double>::infinity();
            if (!on.arc)
                i = walkLine(i, to, bound, on, distance, keep);
            else if (!on.reversed)
                i = walkArc<false>(i, to, bound, on, distance, keep);
            else
                i = walkArc<true>(i, to, bound, on, distance, keep);
        }
    }

    // The pieces' origins, in order.
    void origins(Pair *to) const
    {
        for (int c = 0; c < m_count; ++c)
            to[c] = Pair { m_pieces[c].origin.x(), m_pieces[c].origin.y() };
    }

    // The outline but for where it is, as numbers: outlines with the same shape are walked the
    // same (their pieces' origins aside).
    static constexpr int kShapeSize = 3 + 8 * 7;
    using Shape = std::array<double, kShapeSize>;
    [[nodiscard]] Shape shape() const
    {
        Shape shape;
        shape[0] = m_quarter.rx;
        shape[1] = m_quarter.ry;
        shape[2] = m_count;
        for (int c = 0; c < m_count; ++c) {
            const Piece &on = m_pieces[size_t(c)];
            double *at = shape.data() + 3 + 7 * c;
            at[0] = on.start;
            at[1] = on.end;
            at[2] = on.length;
            at[3] = on.vector.x();
            at[4] = on.vector.y();
            at[5] = on.arc;
            at[6] = on.reversed;
        }
        return shape;
    }

private:
    struct Piece {
        double start;
        double end;
        double length;
        QPointF origin; // a line's start, an arc's centre
        QPointF vector; // a line's unit direction, an arc's mirroring
        bool arc;
        bool reversed;
    };

    // Each passes the samples from `from` on that belong to the piece to take(i, at, normal) and
    // returns the first that does not.
    template <typename Take>
    static int walkLine(int from, int to, double bound, const Piece &piece, const Distances &distance, const Take &take)
    {
        const Pair vector { piece.vector.x(), piece.vector.y() }, normal { -piece.vector.y(), piece.vector.x() };
        int i = from;
        for (; i < to; ++i) {
            const double s = distance(i);
            if (bound < s - Contour::kTie)
                break;
            take(i, vector * (s - piece.start), normal);
        }
        return i;
    }

    // The sample's chord, k for a forward piece (the first chord ending at or past the distance,
    // the last one if none does), or, counted from the quarter's end for a reversed one, the
    // last point k at or before the distance left. The bucket leaves one step at most but for
    // very uneven chords.
    template <bool Reversed> [[nodiscard]] int chordAt(double local) const
    {
        const Contour::Chords &q = m_quarter.chords;
        const double *ends = q.ends;
        if constexpr (!Reversed) {
            const double reach = local - Contour::kTie;
            int k = m_quarter.forward[m_quarter.bucket(local)];
            k += int(k < q.count && ends[k] < reach);
            while (k < q.count && ends[k] < reach)
                ++k;
            return k;
        } else {
            const double left = ends[q.count] - local;
            const double reach = left + Contour::kTie;
            int k = m_quarter.backward[m_quarter.bucket(left)];
            k -= int(k > 0 && ends[k] > reach);
            while (k > 0 && ends[k] > reach)
                --k;
            return k;
        }
    }

    // take(i, at, normal) for each sample: its place about the arc's centre and its normal.
    template <bool Reversed, typename Take>
    int walkArc(int from, int to, double bound, const Piece &piece, const Distances &distance, const Take &take) const
    {
        const Contour::Chords &q = m_quarter.chords;
        const double *ends = q.ends;
        const Pair mirror { piece.vector.x(), piece.vector.y() }, turnedMirror { piece.vector.y(), piece.vector.x() };
        int i = from;
        for (; i < to; ++i) {
            const double s = distance(i);
            if (bound < s - Contour::kTie)
                break;
            const double local = s - piece.start;
            const int k = chordAt<Reversed>(local);
            QPointF position, direction;
            if constexpr (!Reversed) {
                direction = m_quarter.directions[k];
                position = q.points[k - 1] + direction * (local - ends[k - 1]);
            } else {
                direction = -m_quarter.directions[k + 1];
                position = q.points[k + 1] + direction * (ends[k + 1] - (ends[q.count] - local));
            }
            // Mirrored: the point about the centre, and the tangent turned to the normal.
            const Pair at = Pair { position.x(), position.y() } * mirror;
            take(i, at, Pair { -direction.y(), direction.x() } * turnedMirror);
        }
        return i;
    }

    void add(Piece piece, QPointF end)
    {
        piece.start = m_length;
        piece.end = piece.start + piece.length;
        m_length += piece.length;
        m_pieces[size_t(m_count++)] = piece;
        m_end = end;
    }

    const Quarter &m_quarter;
    std::array<Piece, 8> m_pieces;
    int m_count = 0;
    double m_length = 0;
    QPointF m_end; // where the outline is so far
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

// One walk over an outline (QuarterOutline::frames), kept for the last few shapes: the walk is
// most of an outline's work, and a board's bullets, boxes, doodles and figures repeat their
// sizes. The walk depends on the outline's shape and the distances alone, not on where it is.
struct OutlineFrames {
    QuarterOutline::Shape shape {};
    Distances distance {};
    int from = -1, to = -1;
    std::vector<std::uint8_t> piece;
    std::vector<Pair> at, normal;

    [[nodiscard]] bool holds(const QuarterOutline::Shape &s, int first, int end, const Distances &d) const
    {
        // Only the pieces there are: the count is compared first.
        return from == first && to == end && distance.spacing == d.spacing && distance.shift == d.shift
            && distance.len == d.len && distance.cut == d.cut
            && std::equal(s.begin(), s.begin() + 3 + 7 * int(s[2]), shape.begin());
    }
};

const OutlineFrames &outlineFrames(
    const QuarterOutline &outline, const QuarterOutline::Shape &shape, int from, int to, const Distances &distance)
{
    constexpr int kKept = 16; // two walks an outline (once round, then the overlap)
    thread_local std::array<OutlineFrames, kKept> kept;
    thread_local int next = 0;
    for (const OutlineFrames &frames : kept) {
        if (frames.holds(shape, from, to, distance))
            return frames;
    }
    OutlineFrames &frames = kept[size_t(next)];
    next = (next + 1) % kKept;
    frames.shape = shape;
    frames.distance = distance;
    frames.from = from;
    frames.to = to;
    frames.piece.resize(size_t(to - from));
    frames.at.resize(size_t(to - from));
    frames.normal.resize(size_t(to - from));
    outline.frames(from, to, distance, frames.piece.data(), frames.at.data(), frames.normal.data());
    return frames;
}

// A closed outline made hand-drawn: each sample the walk's place from its piece's origin, moved
// there and pushed along its normal.
template <typename V, bool Eights>
void wobbleOutline(RoughPoints &out, const QuarterOutline &outline, double amp, int seed, double overlap, double step)
{
    if (outline.length() < 0.5)
        return;
    SeededRandom random(seed);
    Pair origins[8];
    outline.origins(origins);
    const QuarterOutline::Shape shape = outline.shape();
    const auto walk = [&](QPointF *p, int from, int to, const Distances &distance, const double *sideways) {
        const OutlineFrames &frames = outlineFrames(outline, shape, from, to, distance);
        for (int i = from; i < to; ++i) {
            const auto k = size_t(i - from);
            const Pair point = (origins[frames.piece[k]] + frames.at[k]) + frames.normal[k] * sideways[i];
            std::memcpy(static_cast<void *>(p + i), &point, sizeof point);
        }
    };
    wobbleInto<V, Eights>(out, outline.length(), true, walk, amp, random, overlap, step);
}

template <typename V, bool Eights> void lineOf(RoughPoints &out, QPointF a, QPointF b, int seed, double amp)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len < 0.5)
        return;
    SeededRandom random(seed);
    wobbleStraight<V, Eights>(out, a, b, len, amp, random, 14);
}

template <typename V, bool Eights> void rectOf(RoughPoints &out, const QRectF &r, int seed)
{
    constexpr double kAmp = 1.2;
    lineOf<V, Eights>(out, { r.left() - 3, r.top() }, { r.right() + 3, r.top() }, seed, kAmp);
    lineOf<V, Eights>(out, { r.right(), r.top() - 3 }, { r.right(), r.bottom() + 3 }, seed + 1, kAmp);
    lineOf<V, Eights>(out, { r.right() + 3, r.bottom() }, { r.left() - 3, r.bottom() }, seed + 2, kAmp);
    lineOf<V, Eights>(out, { r.left(), r.bottom() + 3 }, { r.left(), r.top() - 3 }, seed + 3, kAmp);
}

// QRectF::normalized without the call.
QRectF normalized(const QRectF &r)
{
    QRectF n = r;
    if (n.width() < 0)
        n.setLeft(r.right()), n.setRight(r.left());
    if (n.height() < 0)
        n.setTop(r.bottom()), n.setBottom(r.top());
    return n;
}

// A wavy rule's two waves at each of its points for one wavelength, laid out as the points are
// (x, y, x, y, …) so a group of points is a few products with no shuffling: point i's distance 4i
// beside the cosine of i steps of its wave, then 0 beside the sine of i steps, then 0 beside the
// sine of i steps of its slow wave. Worked out once per wavelength and length (a board's rules
// share one or two wavelengths), in whole groups of four points so a group may read past the
// rule's end.
struct RuleWaves {
    double wave = 0;
    int points = 0;
    std::vector<Oct> cosine, sine, slow; // four points each, aligned as one register
};

constexpr int kRuleTableMost = 4096;

const RuleWaves &ruleWaves(double wave, int count)
{
    thread_local RuleWaves kept;
    if (kept.wave == wave && kept.points >= count)
        return kept;
    const int points = (std::max(count, 128) + 3) / 4 * 4;
    kept.wave = wave;
    kept.points = points;
    kept.cosine.assign(size_t(points / 4), Oct {});
    kept.sine.assign(size_t(points / 4), Oct {});
    kept.slow.assign(size_t(points / 4), Oct {});
    const double step = kTwoPi * 4 / wave, slowStep = 4 / (wave * 3.7);
    for (int i = 0; i < points; i += 8) {
        const Oct index = Counting<Oct>(i).value;
        const SinCos<Oct> fast = sinCos(Oct(index * step));
        const Oct slow = sinCos(Oct(index * slowStep)).sin;
        for (int j = 0; j < 8 && i + j < points; ++j) {
            const auto group = size_t((i + j) / 4);
            const int at = 2 * ((i + j) % 4);
            kept.cosine[group][at] = 4.0 * index[j];
            kept.cosine[group][at + 1] = fast.cos[j];
            kept.sine[group][at + 1] = fast.sin[j];
            kept.slow[group][at + 1] = slow[j];
        }
    }
    return kept;
}

template <typename V>
void wavyLineOf(RoughPoints &out, double x0, double x1, double y, int seed, double amp, double wave)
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
    QPointF *p = out.begin(count + 1 + kMostLanes); // the last group may write past the end
    p[0] = { x0, y };
    if (count <= kRuleTableMost) {
        // Each point is a few products of the table's values, none waiting for another.
        // In x's lanes the factors keep 4i as it is (1 · 4i + 0 · 0, times 1, plus 0 · 0).
        const RuleWaves &waves = ruleWaves(wave, count);
        const SinCos<Pair> start = sinCos(Pair { phase, 0 });
        const double half = 0.5 * amp, sinPhase = start.sin[0], cosPhase = start.cos[0];
        const Oct byCosine { 1, sinPhase, 1, sinPhase, 1, sinPhase, 1, sinPhase };
        const Oct bySine { 0, cosPhase, 0, cosPhase, 0, cosPhase, 0, cosPhase };
        const Oct byHalf { 1, half, 1, half, 1, half, 1, half };
        const Oct bySlow { 0, half, 0, half, 0, half, 0, half };
        const Oct origin { x0, y, x0, y, x0, y, x0, y };
        const Oct *cosine = waves.cosine.data(), *sine = waves.sine.data(), *slow = waves.slow.data();
        for (int i = 0; i < count; i += 4) {
            const auto g = size_t(i / 4);
            const Oct point = origin + (byHalf * (byCosine * cosine[g] + bySine * sine[g]) + bySlow * slow[g]);
            std::memcpy(static_cast<void *>(p + 1 + i), &point, sizeof point);
        }
        out.end(count + 1, false);
        return;
    }
    // Wider than the table: the waves advanced in eight lanes. The turns depend on the wavelength
    // alone, and a board's rules share one or two.
    thread_local double lastWave = 0;
    thread_local Turns<kMostLanes> turns;
    if (wave != lastWave) {
        turns = turnsFrom<kMostLanes>(sinCos(Pair { kTwoPi * 4 / wave, 4 / slow }));
        lastWave = wave;
    }
    forWaveSums<V, kMostLanes>(
        count, sinCos(Pair { phase, 0 }), turns.by, Pair { 0.5 * amp, 0.5 * amp }, [&](int i, const auto &rise) {
            using W = std::remove_cvref_t<decltype(rise)>;
            store(p + 1 + i, x0 + 4.0 * Counting<W>(i).value, y + rise);
        });
    out.end(count + 1, false);
}

template <typename V, bool Eights> void arrowOf(RoughPoints &out, QPointF a, QPointF b, int seed)
{
    lineOf<V, Eights>(out, a, b, seed, 0.9);
    const double distance = std::sqrt(QPointF::dotProduct(b - a, b - a));
    if (distance < 1)
        return;
    const QPointF u = (b - a) / distance;
    const QPointF n(-u.y(), u.x());
    const QPointF back = b - 8 * u;
    lineOf<V, Eights>(out, back + 4.96 * n, b, seed + 7, 0.4);
    lineOf<V, Eights>(out, b, back - 4.96 * n, seed + 8, 0.4);
}

// Every shape is built three times, each with everything it calls worked into it: with pairs for
// any x86-64, with quads for processors with AVX2 and with quads and AVX-512's eights for those
// that have it (never with fused multiply-adds, which would round differently: the file is
// built without contraction). make(width) makes the shape with width's vectors.
template <typename V, bool Eights = false> struct Width {
    using Vector = V;
    static constexpr bool kEights = Eights;
};

template <typename Make> [[gnu::flatten]] void withPairs(const Make &make)
{
    make(Width<Pair> {});
}

#if defined(__x86_64__)
template <typename Make> [[gnu::flatten, gnu::target("avx2")]] void withQuads(const Make &make)
{
    make(Width<Quad> {});
}

template <typename Make> [[gnu::flatten, gnu::target("avx512f,avx512dq,avx512vl")]] void withEights(const Make &make)
{
    make(Width<Quad, true> {});
}

int widestAvailable()
{
    static const int widest = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")
            && __builtin_cpu_supports("avx512vl"))
            return 8;
        return __builtin_cpu_supports("avx2") ? 4 : 2;
    }();
    return widest;
}

std::atomic<int> widest = widestAvailable();

template <typename Make> void dispatch(const Make &make)
{
    const int width = widest.load(std::memory_order_relaxed);
    if (width == 8)
        withEights(make);
    else if (width == 4)
        withQuads(make);
    else
        withPairs(make);
}
#else
int widestAvailable()
{
    return 2;
}

template <typename Make> void dispatch(const Make &make)
{
    withPairs(make);
}
#endif

template <typename W> using VectorOf = typename W::Vector;
template <typename W> constexpr bool kEightsOf = W::kEights;

} // namespace

void RoughPoints::grow(int most)
{
    m_store.resize(std::max(size_t(m_size) + size_t(most), 2 * m_store.size()));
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

int Rough::widestVectors()
{
    return widestAvailable();
}

void Rough::useVectors(int doubles)
{
#if defined(__x86_64__)
    widest = std::clamp(doubles, 2, widestAvailable());
#else
    Q_UNUSED(doubles);
#endif
}

void Rough::line(RoughPoints &out, QPointF a, QPointF b, int seed, double amp)
{
    dispatch([&](auto width) { lineOf<VectorOf<decltype(width)>, kEightsOf<decltype(width)>>(out, a, b, seed, amp); });
}

void Rough::rect(RoughPoints &out, const QRectF &r, int seed)
{
    dispatch([&](auto width) { rectOf<VectorOf<decltype(width)>, kEightsOf<decltype(width)>>(out, r, seed); });
}

void Rough::roundRect(RoughPoints &out, const QRectF &rect, int seed, double radius)
{
    const QRectF r = normalized(rect);
    if (r.isNull())
        return;
    dispatch([&](auto width) {
        wobbleOutline<VectorOf<decltype(width)>, kEightsOf<decltype(width)>>(
            out, roundRectOutline(r, radius), 1.2, seed, 0.06, 9);
    });
}

void Rough::ellipse(RoughPoints &out, const QRectF &rect, int seed, double amp, double overlap, double step)
{
    const QRectF r = normalized(rect);
    if (r.isNull())
        return;
    dispatch([&](auto width) {
        wobbleOutline<VectorOf<decltype(width)>, kEightsOf<decltype(width)>>(
            out, ellipseOutline(r), amp, seed, overlap, step);
    });
}

void Rough::wavyLine(RoughPoints &out, double x0, double x1, double y, int seed, double amp, double wave)
{
    dispatch([&](auto width) { wavyLineOf<VectorOf<decltype(width)>>(out, x0, x1, y, seed, amp, wave); });
}

void Rough::arrow(RoughPoints &out, QPointF a, QPointF b, int seed)
{
    dispatch([&](auto width) { arrowOf<VectorOf<decltype(width)>, kEightsOf<decltype(width)>>(out, a, b, seed); });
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
