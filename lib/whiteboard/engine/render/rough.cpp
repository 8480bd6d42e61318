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
// A stroke's waves are worked out eight samples at a time; the first kDirectGroups groups
// straight from their sines (every line up to 322 units long), later ones by recurrence.
constexpr int kMostLanes = 8;
constexpr int kDirectGroups = 3;

// Doubles worked on together (the compiler's vector extension): eight at a time, one register
// with AVX-512 and split into quads or pairs by the compiler elsewhere, and pairs. Each element
// goes through the same operations whatever the split, so every width gives the same bits.
// Vectors are passed by reference: a wide one passed by value outside the code built for it
// would change the calling convention.
using Pair = double __attribute__((vector_size(16)));
using Oct = double __attribute__((vector_size(64)));
template <typename V> struct BitsFor;
template <> struct BitsFor<Pair> {
    using Type = long long __attribute__((vector_size(16)));
};
template <> struct BitsFor<Oct> {
    using Type = long long __attribute__((vector_size(64)));
};

template <typename V> struct SinCos {
    V sin, cos;
};

// Sines and cosines of several angles at once, from the classic fdlibm kernels after a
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

// height · sin(pi · t), for the waves' samples taken directly, their angles counted in half turns:
// t less its nearest whole number (exact), and an odd polynomial fitted over the half turn. Exact:
// of degree 9, within 5e-9 of the sine, for the samples a recurrence grows from (their errors
// would grow along it) and the rule's phase. Otherwise of degree 5, within 7e-5: a stroke's two
// waves of a unit or so move it by at most 8e-5 units (under 2e-4 device pixels at twice the
// scale), nothing a screen shows, and a short stroke's time is mostly these operations.
template <typename V> struct Sine {
    V sin;
};

template <bool Exact, typename V> Sine<V> sineOfHalfTurns(const V &t, double height = 1)
{
    constexpr double kRound = 6755399441055744.0; // 1.5 · 2^52: rounds to the nearest whole number
    const V shifted = t + kRound; // the count of half turns in its low bits
    const V f = t - (shifted - kRound);
    const V z = f * f;
    V s;
    if constexpr (Exact) {
        const V z2 = z * z;
        const V tail
            = (-5.167709812699063 + z * 2.550067324873993) + z2 * (-0.5982178575771256 + z * 0.07750529084637539);
        s = height * (f * std::numbers::pi + (z * f) * tail);
    } else {
        // The height taken through the coefficients, and Horner's scheme: the fewest operations.
        s = f * (height * 3.14064003831975 + z * (height * -5.136905336084187 + z * (height * 2.2995473360496215)));
    }
    // An odd count of half turns flips the sign.
    using Bits = typename BitsFor<V>::Type;
    return { __builtin_bit_cast(V, __builtin_bit_cast(Bits, s) ^ (__builtin_bit_cast(Bits, shifted) << 63)) };
}

// {first, first + 1, …, first + 7} as doubles.
struct Counting {
    Oct value;
    explicit Counting(int first)
        : value(Oct { 0, 1, 2, 3, 4, 5, 6, 7 } + double(first))
    {
    }
};

// Two waves, height · sin(pi · (phase + i · step)) each (in half turns; first in lane 0 of the
// pairs, second in lane 1), at samples i, i + 1, … i + 7 for i = 0, 8, 16, … below count:
// take(i, first, second), the last group running past count. Up to kDirectGroups groups, each
// sample is its own sine, so nothing waits for another; longer strokes take those groups from the
// exact kernel, and the rest follow by sin(x + 8d) = 2 cos(8d) sin(x) - sin(x - 8d) from the two
// groups before, two operations a value. The step is given as whole · inverse: the inverse of a stroke's count comes
// last, and a group's angles are its first sample's plus the steps from there, worked out once.
template <typename Take>
void forWaves(int count, const Pair &phase, const Pair &whole, double inverse, const Pair &height, const Take &take)
{
    const Oct lanes = Counting(0).value;
    const Oct steps[2] = { (lanes * whole[0]) * inverse, (lanes * whole[1]) * inverse };
    const Pair advance = (8 * whole) * inverse;
    Pair first = phase;
    if (count <= 8 * kDirectGroups) {
        for (int i = 0; i < count; i += 8, first += advance)
            take(i, sineOfHalfTurns<false>(first[0] + steps[0], height[0]).sin,
                sineOfHalfTurns<false>(first[1] + steps[1], height[1]).sin);
        return;
    }
    Oct low[2] {}, high[2] {};
    int i = 0;
    for (; i < 8 * kDirectGroups; i += 8, first += advance) {
        for (int w = 0; w < 2; ++w) {
            low[w] = high[w];
            high[w] = sineOfHalfTurns<true>(first[w] + steps[w], height[w]).sin;
        }
        take(i, high[0], high[1]);
    }
    // The factor from the exact kernel: an error in it would grow with every step, where the
    // seeds' errors only add up.
    const Pair twiceCos = 2 * sinCos(Pair(8 * std::numbers::pi * (whole * inverse))).cos;
    for (; i < count; i += 8) {
        for (int w = 0; w < 2; ++w) {
            const Oct next = twiceCos[w] * high[w] - low[w];
            low[w] = high[w];
            high[w] = next;
        }
        take(i, high[0], high[1]);
    }
}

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
// and the two waves (first in lane 0, second in lane 1; in half turns) at the spacing.
struct Sway {
    int n;
    double inverse, spacing, slant, tilt;
    Pair phase, whole, scale; // whole: the waves' half turns over the length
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

// A stroke's five draws in order, each times its factor. Where the eights are, SplitMix64's steps
// for all five at once (its products are 64-bit products, which AVX-512 has), the factors taking
// the draws' 2^-53 with them; the same values either way, as that scaling is exact.
template <bool Eights> std::array<double, 5> fiveDraws(SeededRandom &random, const std::array<double, 5> &factor)
{
    if constexpr (Eights) {
        using Lanes = unsigned long long __attribute__((vector_size(64)));
        constexpr auto kStep = SeededRandom::kStep;
        const Lanes steps { kStep, 2 * kStep, 3 * kStep, 4 * kStep, 5 * kStep, 6 * kStep, 7 * kStep, 8 * kStep };
        Lanes z = random.skip(5) + steps;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const Oct draws = __builtin_convertvector(z >> 11, Oct)
            * (Oct { factor[0], factor[1], factor[2], factor[3], factor[4], 0, 0, 0 } * 0x1.0p-53);
        return { draws[0], draws[1], draws[2], draws[3], draws[4] };
    } else {
        std::array<double, 5> draws;
        for (size_t k = 0; k < draws.size(); ++k)
            draws[k] = random.next() * factor[k];
        return draws;
    }
}

// ceil(len / step), with no division on a short stroke's chain: the product lands within an ulp
// or two of the quotient, which settles the count unless the quotient is that near a whole
// number (a length of whole steps, say), where the quotient itself decides as it always did.
template <bool Eights> int stepsIn(double len, double step)
{
    const double q = len * (1 / step);
    // The rounding instruction where the eights are (every processor with them has it).
    const double up = Eights ? std::ceil(q) : double(ceilCount(q));
    if (up - q < 1e-9 || q - (up - 1) < 1e-9 || q > 1e6) [[unlikely]]
        return ceilCount(len / step);
    return int(up);
}

template <bool Eights> Sway swayOf(double len, double amp, SeededRandom &random, double step)
{
    const int n = std::max(2, stepsIn<Eights>(len, step));
    constexpr double kPhase = 6.28 / std::numbers::pi; // up to 6.28, in half turns
    const auto [r1, r2, phase1, phase2, r5] = fiveDraws<Eights>(random, { 70, 18, kPhase, kPhase, 2 });
    // The waves' lengths are 90 to 160 and 22 to 40 units.
    const Pair whole = Pair { 2 * len, 2 * len } / Pair { r1 + 90, r2 + 22 };
    const double tilt = (r5 - 1) * amp * 0.8;
    const double inverse = n < kInverses ? kInverse[size_t(n)] : 1.0 / n;
    return { .n = n,
        .inverse = inverse,
        .spacing = len * inverse,
        .slant = tilt * inverse,
        .tilt = tilt,
        .phase = Pair { phase1, phase2 },
        .whole = whole,
        .scale = Pair { amp * 0.65, amp * 0.35 } };
}

// Plain values, and points with x and y from two vectors written as the points they are.
void store(double *to, const Oct &values)
{
    std::memcpy(to, &values, sizeof values);
}

void store(QPointF *p, const Oct &x, const Oct &y)
{
    const Oct first = __builtin_shufflevector(x, y, 0, 8, 1, 9, 2, 10, 3, 11);
    const Oct second = __builtin_shufflevector(x, y, 4, 12, 5, 13, 6, 14, 7, 15);
    std::memcpy(static_cast<void *>(p), &first, sizeof first);
    std::memcpy(static_cast<void *>(p + 4), &second, sizeof second);
}

// A straight stroke from a to b (len apart, at least 0.5): its base points and normal need no
// walk, and a sample's place before its waves, along the line and leaning off it by the slant, is
// linear in its index, so each group of samples is a handful of operations on all of them at once.
template <bool Eights>
void wobbleStraight(
    RoughPoints &out, const Pair &a, const Pair &b, double len, double amp, SeededRandom &random, double step)
{
    const Sway sway = swayOf<Eights>(len, amp, random, step);
    const int n = sway.n;
    const Pair d = b - a;
    const Pair normal = Pair { -d[1], d[0] } / len;
    const Pair lean = normal * (0.5 * sway.tilt);
    const Pair from = a - lean, to = b + lean;
    const Pair along = d * sway.inverse + normal * sway.slant;
    const Oct lanes = Counting(0).value;
    const Oct alongX = lanes * along[0], alongY = lanes * along[1];
    const Pair group = 8 * along;
    Pair start = from;
    QPointF *p = out.begin(n + kMostLanes); // the last group may write past the end
    forWaves(n + 1, sway.phase, sway.whole, sway.inverse, sway.scale, [&](int i, const Oct &first, const Oct &second) {
        const Oct wave = first + second;
        // The last sample on the end itself, so an open stroke lands exactly there.
        const auto end = lanes == double(n - i);
        const Oct x = (end ? Oct {} + to[0] : start[0] + alongX) + normal[0] * wave;
        const Oct y = (end ? Oct {} + to[1] : start[1] + alongY) + normal[1] * wave;
        store(p + i, x, y);
        start += group;
    });
    out.end(n + 1, true);
}

// The distances of a stroke's samples along its contour: i · spacing + shift below cut, len from
// there (a shift of 0 or -len: the same sums as i · spacing and i · spacing - len).
struct Distances {
    double spacing, shift, len;
    int cut;
    double operator()(int i) const { return i < cut ? i * spacing + shift : len; }
};

// A stroke's samples along its contour: 0..from - 1 once round (the last at its length), then the
// overlap, from `from` to count - 1, going round again from the start.
struct Runs {
    int count;
    Distances once, again;
    int from;
    [[nodiscard]] double operator()(int i) const { return i < from ? once(i) : again(i); }
};

// One contour of length len made hand-drawn: walk(p, runs, sideways) writes the samples, each at
// runs(i) along the contour pushed sideways by sideways[i].
template <bool Eights, typename Walk>
void wobbleInto(RoughPoints &out, double len, bool closed, const Walk &walk, double amp, SeededRandom &random,
    double overlap, double step)
{
    const Sway sway = swayOf<Eights>(len, amp, random, step);
    const int n = sway.n;
    const int extra = closed ? roundCount(n * overlap) : 0;
    // The offset at every sample; the overlap goes round again from the start, so it takes the
    // waves again from there.
    double *sideways = out.scratch(n + extra + kMostLanes);
    forWaves(n + 1, sway.phase, sway.whole, sway.inverse, sway.scale, [&](int i, const Oct &first, const Oct &second) {
        store(sideways + i, (first + second) + sway.slant * Counting(i).value - sway.tilt * 0.5);
    });
    for (int i = n + 1; i <= n + extra; ++i)
        sideways[i] = sideways[i - n] + sway.slant * n + amp * 1.4;
    QPointF *p = out.begin(n + extra + kMostLanes); // a walk may write whole groups past the end
    // A product rather than a running sum, and the end itself for the last sample. Below n,
    // i · spacing stays below len, and the overlap (extra < n) stays within 0..len.
    walk(p,
        Runs { .count = n + extra + 1,
            .once = { .spacing = sway.spacing, .shift = 0, .len = len, .cut = n },
            .again = { .spacing = sway.spacing, .shift = -len, .len = len, .cut = n + extra + 1 },
            .from = n + 1 },
        sideways);
    out.end(n + extra + 1, true);
}

void wobbleContour(
    RoughPoints &out, const Contour &contour, double amp, SeededRandom &random, double overlap, double step)
{
    if (contour.length() < 0.5)
        return;
    const auto walk = [&contour](QPointF *p, const Runs &runs, const double *sideways) {
        for (int i = 0; i < runs.count; ++i) {
            const auto [position, tangent] = contour.at(runs(i));
            p[i] = position + QPointF(-tangent.y(), tangent.x()) * sideways[i];
        }
    };
    wobbleInto<false>(out, contour.length(), contour.closed(), walk, amp, random, overlap, step);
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
    using Select = BitsFor<Oct>::Type;
    QuarterOutline::Shape shape {};
    Runs runs {};
    // Four samples a group, padded to whole groups: which of the pieces' origins each lane takes
    // (as places in the sixteen doubles of all eight), then each sample's place from it and its
    // normal, as x and y.
    std::vector<long long> select;
    std::vector<double> at, normal;

    [[nodiscard]] bool holds(const QuarterOutline::Shape &s, const Runs &r) const
    {
        // Only the pieces there are, to the bit (the count is compared first).
        return runs.count == r.count && runs.from == r.from && runs.once.spacing == r.once.spacing
            && runs.once.len == r.once.len && runs.once.cut == r.once.cut && runs.again.cut == r.again.cut
            && std::memcmp(s.data(), shape.data(), sizeof(double) * size_t(3 + 7 * int(s[2]))) == 0;
    }
};

const OutlineFrames &outlineFrames(const QuarterOutline &outline, const QuarterOutline::Shape &shape, const Runs &runs)
{
    constexpr int kKept = 8;
    thread_local std::array<OutlineFrames, kKept> kept;
    thread_local int next = 0;
    thread_local std::vector<std::uint8_t> piece;
    thread_local std::vector<Pair> at, normal;
    for (const OutlineFrames &frames : kept) {
        if (frames.holds(shape, runs))
            return frames;
    }
    OutlineFrames &frames = kept[size_t(next)];
    next = (next + 1) % kKept;
    frames.shape = shape;
    frames.runs = runs;
    const int groups = (runs.count + 3) / 4;
    piece.assign(4 * size_t(groups), 0);
    at.assign(4 * size_t(groups), Pair {});
    normal.assign(4 * size_t(groups), Pair {});
    outline.frames(0, runs.from, runs.once, piece.data(), at.data(), normal.data());
    outline.frames(
        runs.from, runs.count, runs.again, piece.data() + runs.from, at.data() + runs.from, normal.data() + runs.from);
    frames.select.resize(8 * size_t(groups));
    for (int k = 0; k < 4 * groups; ++k) {
        frames.select[2 * size_t(k)] = 2 * piece[size_t(k)];
        frames.select[2 * size_t(k) + 1] = 2 * piece[size_t(k)] + 1;
    }
    frames.at.assign(
        reinterpret_cast<const double *>(at.data()), reinterpret_cast<const double *>(at.data() + at.size()));
    frames.normal.assign(reinterpret_cast<const double *>(normal.data()),
        reinterpret_cast<const double *>(normal.data() + normal.size()));
    return frames;
}

// A closed outline made hand-drawn: each sample the walk's place from its piece's origin, moved
// there and pushed along its normal; four samples at a time, their origins picked from the eight
// pieces' in two registers.
template <bool Eights>
void wobbleOutline(RoughPoints &out, const QuarterOutline &outline, double amp, int seed, double overlap, double step)
{
    if (outline.length() < 0.5)
        return;
    SeededRandom random(seed);
    Pair origins[8] {};
    outline.origins(origins);
    Oct low, high;
    std::memcpy(&low, origins, sizeof low);
    std::memcpy(&high, origins + 4, sizeof high);
    const QuarterOutline::Shape shape = outline.shape();
    const auto walk = [&](QPointF *p, const Runs &runs, const double *sideways) {
        const OutlineFrames &frames = outlineFrames(outline, shape, runs);
        for (int i = 0; i < runs.count; i += 4) {
            Oct at, normal, offsets;
            OutlineFrames::Select select;
            std::memcpy(&select, frames.select.data() + 2 * i, sizeof select);
            std::memcpy(&at, frames.at.data() + 2 * i, sizeof at);
            std::memcpy(&normal, frames.normal.data() + 2 * i, sizeof normal);
            std::memcpy(&offsets, sideways + i, sizeof offsets);
#if defined(__clang__)
            // clang has no pick from two registers by lane indices known only at run time.
            Oct origin;
            for (int lane = 0; lane < 8; ++lane)
                origin[lane] = select[lane] < 8 ? low[select[lane]] : high[select[lane] - 8];
#else
            const Oct origin = __builtin_shuffle(low, high, select);
#endif
            const Oct point
                = (origin + at) + normal * __builtin_shufflevector(offsets, offsets, 0, 0, 1, 1, 2, 2, 3, 3);
            std::memcpy(static_cast<void *>(p + i), &point, sizeof point);
        }
    };
    wobbleInto<Eights>(out, outline.length(), true, walk, amp, random, overlap, step);
}

template <bool Eights> void lineOf(RoughPoints &out, const Pair &a, const Pair &b, int seed, double amp)
{
    const Pair d = b - a;
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    if (len < 0.5)
        return;
    SeededRandom random(seed);
    wobbleStraight<Eights>(out, a, b, len, amp, random, 14);
}

template <bool Eights> void rectOf(RoughPoints &out, double left, double top, double right, double bottom, int seed)
{
    constexpr double kAmp = 1.2;
    lineOf<Eights>(out, Pair { left - 3, top }, Pair { right + 3, top }, seed, kAmp);
    lineOf<Eights>(out, Pair { right, top - 3 }, Pair { right, bottom + 3 }, seed + 1, kAmp);
    lineOf<Eights>(out, Pair { right + 3, bottom }, Pair { left - 3, bottom }, seed + 2, kAmp);
    lineOf<Eights>(out, Pair { left, bottom + 3 }, Pair { left, top - 3 }, seed + 3, kAmp);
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

// A wavy rule's rise at each of its points for one wavelength and height, as three waves: point
// i's is sin(phase) · cosine[i] + cos(phase) · sine[i] + slow[i], the half height's share of the
// cosine and sine of i steps of its wave and of the sine of i steps of its slow wave. Worked out
// once per wavelength, height and length (a board's rules share one or two), eight points past
// the rule's end, so the points are a few products and sums each, eight at a time.
struct RuleWaves {
    double wave = 0, half = 0;
    int points = 0;
    std::vector<double> storage;
    const double *cosine = nullptr, *sine = nullptr, *slow = nullptr; // each on a cache line's start
};

constexpr int kRuleTableMost = 4096;

const RuleWaves &ruleWaves(double wave, double half, int count)
{
    thread_local RuleWaves kept;
    if (kept.wave == wave && kept.half == half && kept.points >= count)
        return kept;
    const int points = (std::max(count, 128) + 7) / 8 * 8 + 8;
    kept.wave = wave;
    kept.half = half;
    kept.points = points - 8;
    // Eight-wide loads across cache lines would take twice as long.
    kept.storage.resize(3 * size_t(points) + 8);
    const auto skip = size_t(-reinterpret_cast<std::uintptr_t>(kept.storage.data()) % 64 / 8);
    double *cosine = kept.storage.data() + skip, *sine = cosine + points, *slow = sine + points;
    const double step = kTwoPi * 4 / wave, slowStep = 4 / (wave * 3.7);
    for (int i = 0; i < points; i += 8) {
        const Oct index = Counting(i).value;
        const SinCos<Oct> fast = sinCos(Oct(index * step));
        store(cosine + i, half * fast.cos);
        store(sine + i, half * fast.sin);
        store(slow + i, half * sinCos(Oct(index * slowStep)).sin);
    }
    kept.cosine = cosine;
    kept.sine = sine;
    kept.slow = slow;
    return kept;
}

void wavyLineOf(RoughPoints &out, double x0, double x1, double y, int seed, double amp, double wave)
{
    SeededRandom random(seed);
    const double halfTurns = random.next(); // the phase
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
        // Each point a few products and sums of the table's values, none waiting for another.
        const RuleWaves &waves = ruleWaves(wave, 0.5 * amp, count);
        const Pair phase = sineOfHalfTurns<true>(Pair { halfTurns, halfTurns + 0.5 }).sin; // its sine and cosine
        const double *cosines = waves.cosine, *sines = waves.sine, *slows = waves.slow;
        Oct along = Counting(0).value * 4.0;
        for (int i = 0; i < count; i += 8) {
            Oct cosine, sine, slow;
            std::memcpy(&cosine, cosines + i, sizeof cosine);
            std::memcpy(&sine, sines + i, sizeof sine);
            std::memcpy(&slow, slows + i, sizeof slow);
            store(p + 1 + i, x0 + along, y + ((phase[0] * cosine + phase[1] * sine) + slow));
            along += 32;
        }
        out.end(count + 1, false);
        return;
    }
    // Wider than the table: the waves' recurrence.
    const double half = 0.5 * amp;
    forWaves(count, Pair { halfTurns, 0 }, Pair { 8 / wave, 4 / (slow * std::numbers::pi) }, 1, Pair { half, half },
        [&](int i, const Oct &first, const Oct &second) {
            store(p + 1 + i, x0 + 4.0 * Counting(i).value, y + (first + second));
        });
    out.end(count + 1, false);
}

template <bool Eights> void arrowOf(RoughPoints &out, const Pair &a, const Pair &b, int seed)
{
    lineOf<Eights>(out, a, b, seed, 0.9);
    const Pair d = b - a;
    const double distance = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    if (distance < 1)
        return;
    const Pair u = d / distance;
    const Pair n { -u[1], u[0] };
    const Pair back = b - 8 * u;
    lineOf<Eights>(out, back + 4.96 * n, b, seed + 7, 0.4);
    lineOf<Eights>(out, b, back - 4.96 * n, seed + 8, 0.4);
}

// Every shape is built three times, each with everything it calls worked into it: with pairs for
// any x86-64, with quads for processors with AVX2 and with quads and AVX-512's eights for those
// that have it (never with fused multiply-adds, which would round differently: the file is
// built without contraction). make(eights) makes the shape, eights saying whether AVX-512's
// 64-bit products may be used (the vectors' width is the compiler's choice for the target).
// Arguments are passed on by value, points as their coordinates: a point read back from memory as
// one vector would wait for the two stores that wrote its halves, most of a short line's time.
template <bool Wide> using Eights = std::bool_constant<Wide>;

template <typename Make, typename... Args> [[gnu::flatten]] void withPairs(const Make &make, Args... args)
{
    make(Eights<false> {}, args...);
}

#if defined(__x86_64__)
template <typename Make, typename... Args>
[[gnu::flatten, gnu::target("avx2")]] void withQuads(const Make &make, Args... args)
{
    make(Eights<false> {}, args...);
}

template <typename Make, typename... Args>
[[gnu::flatten, gnu::target("avx512f,avx512dq,avx512vl")]] void withEights(const Make &make, Args... args)
{
    make(Eights<true> {}, args...);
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

template <typename Make, typename... Args> void dispatch(const Make &make, Args... args)
{
    const int width = widest.load(std::memory_order_relaxed);
    if (width == 8)
        withEights(make, args...);
    else if (width == 4)
        withQuads(make, args...);
    else
        withPairs(make, args...);
}
#else
int widestAvailable()
{
    return 2;
}

template <typename Make, typename... Args> void dispatch(const Make &make, Args... args)
{
    withPairs(make, args...);
}
#endif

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
    dispatch(
        [](auto eights, RoughPoints *to, double ax, double ay, double bx, double by, int s, double h) {
            lineOf<decltype(eights)::value>(*to, Pair { ax, ay }, Pair { bx, by }, s, h);
        },
        &out, a.x(), a.y(), b.x(), b.y(), seed, amp);
}

void Rough::rect(RoughPoints &out, const QRectF &r, int seed)
{
    dispatch([](auto eights, RoughPoints *to, double left, double top, double right, double bottom,
                 int s) { rectOf<decltype(eights)::value>(*to, left, top, right, bottom, s); },
        &out, r.left(), r.top(), r.right(), r.bottom(), seed);
}

void Rough::roundRect(RoughPoints &out, const QRectF &rect, int seed, double radius)
{
    const QRectF r = normalized(rect);
    if (r.isNull())
        return;
    dispatch([&](auto eights) {
        wobbleOutline<decltype(eights)::value>(out, roundRectOutline(r, radius), 1.2, seed, 0.06, 9);
    });
}

void Rough::ellipse(RoughPoints &out, const QRectF &rect, int seed, double amp, double overlap, double step)
{
    const QRectF r = normalized(rect);
    if (r.isNull())
        return;
    dispatch(
        [&](auto eights) { wobbleOutline<decltype(eights)::value>(out, ellipseOutline(r), amp, seed, overlap, step); });
}

void Rough::wavyLine(RoughPoints &out, double x0, double x1, double y, int seed, double amp, double wave)
{
    dispatch([&](auto) { wavyLineOf(out, x0, x1, y, seed, amp, wave); });
}

void Rough::arrow(RoughPoints &out, QPointF a, QPointF b, int seed)
{
    dispatch(
        [](auto eights, RoughPoints *to, double ax, double ay, double bx, double by, int s) {
            arrowOf<decltype(eights)::value>(*to, Pair { ax, ay }, Pair { bx, by }, s);
        },
        &out, a.x(), a.y(), b.x(), b.y(), seed);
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
