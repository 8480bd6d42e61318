/*
 * Turns loosely typed params into a number line that is ready to draw. The marks are read first:
 * each list goes through one capped loop that hands its entries to an interval, point or jump
 * reader and leaves out those that yield nothing. The axis comes after them, because without a
 * usable "from" and "to" it is fitted round the finite values of the marks. An axis that is still
 * unusable falls back to -5 to 5.
 */
#include "field_readers.h"
#include "fig_numbers.h"
#include "number_line.h"
#include "number_parse.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ivra::whiteboard::figures {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kMaxRanges = 2;
constexpr int kMaxMarks = 6;
constexpr int kMaxJumps = 4;
// The span must stay below this value; an axis exactly this wide is already refused.
constexpr double kWidestAxis = 1000000000;
// One Latin or Arabic letter, the variable name in an inequality.
const QString kLetter = QStringLiteral("[A-Za-z\\x{0621}-\\x{064A}]");

// For "[1, 3)" the groups are "[", "1", "3" and ")". The two brackets are matched independently,
// so half-open intervals work, and a semicolon may separate the ends.
const QRegularExpression &intervalRe()
{
    static const QRegularExpression re(QStringLiteral(R"(^([\[\(])\s*([^,;]+)[,;]\s*([^\]\)]+)([\]\)])$)"));
    return re;
}

// Expects text without whitespace. "<=" stands before "<" in the alternation so that the whole
// sign is tried first, and "-1<t<=4" splits into "-1", "<", "<=" and "4".
const QRegularExpression &betweenRe()
{
    static const QRegularExpression re(QStringLiteral("^(.+?)(<=|<)") + kLetter + QStringLiteral("(<=|<)(.+)$"));
    return re;
}

// The letter has to come first: "x>=2" matches, "2<=x" does not.
const QRegularExpression &oneSideRe()
{
    static const QRegularExpression re(u'^' + kLetter + QStringLiteral("(<=|>=|<|>)(.+)$"));
    return re;
}

// Keeps the rule that an infinite end is never closed, whatever the notation said. The order of
// the ends is not checked here; fgParseNumberLine() drops ranges that are empty or reversed.
NlRange closedEnds(double from, double to, bool fromClosed, bool toClosed)
{
    return { from, to, fromClosed && std::isfinite(from), toClosed && std::isfinite(to) };
}

// Tries bracket notation, then the double inequality, then the one-sided form. Once a pattern
// matches, an unreadable number ends the attempt instead of moving on to the next pattern.
std::optional<NlRange> intervalOfText(const QString &text)
{
    if (const auto m = intervalRe().match(text); m.hasMatch()) {
        const auto lo = parseNumber(m.captured(2).trimmed());
        const auto hi = parseNumber(m.captured(3).trimmed());
        if (!lo || !hi)
            return std::nullopt;
        return closedEnds(*lo, *hi, m.captured(1) == u"[", m.captured(4) == u"]");
    }
    QString flat = text;
    // The single-character signs become "<=" and ">=", so the patterns need only the ASCII forms.
    flat.replace(u'\u2264', QStringLiteral("<=")).replace(u'\u2265', QStringLiteral(">="));
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    flat.remove(whitespace);
    if (const auto m = betweenRe().match(flat); m.hasMatch()) {
        const auto lo = parseNumber(m.captured(1));
        const auto hi = parseNumber(m.captured(4));
        if (!lo || !hi)
            return std::nullopt;
        return closedEnds(*lo, *hi, m.captured(2) == u"<=", m.captured(3) == u"<=");
    }
    if (const auto m = oneSideRe().match(flat); m.hasMatch()) {
        const auto v = parseNumber(m.captured(2));
        // The bound must be finite, because the other end is already infinite.
        if (!v || !std::isfinite(*v))
            return std::nullopt;
        const QString op = m.captured(1);
        if (op.startsWith(u'>'))
            return closedEnds(*v, kInf, op == u">=", false);
        return closedEnds(-kInf, *v, false, op == u"<=");
    }
    return std::nullopt;
}

std::optional<NlPoint> pointOf(const Value &entry)
{
    if (entry.isMap()) {
        const auto at = parseNumber(fgAny(entry, { "at", "x" }));
        if (!at || !std::isfinite(*at))
            return std::nullopt;
        const Value label = entry["label"];
        const Value colour = entry["color"];
        // A missing label becomes the formatted number, while a label given as empty text stays
        // empty and the point is drawn without one.
        return NlPoint { *at, label.isNull() ? figFmtNum(*at) : textOf(label), fgBoolN(entry["open"]).value_or(false),
            colour.isNull() ? std::nullopt : std::optional(parseInkColor(colour)) };
    }
    const auto at = parseNumber(entry);
    if (!at || !std::isfinite(*at))
        return std::nullopt;
    // Text keeps its own spelling as the label; a plain number is formatted.
    return NlPoint { *at, entry.isString() ? textOf(entry) : figFmtNum(*at) };
}

// Accepts a list of from, to and an optional label, or a map with those keys.
std::optional<NlJump> jumpOf(const Value &entry)
{
    std::optional<double> from;
    std::optional<double> to;
    std::optional<QString> label;
    if (entry.isList()) {
        const ValueList &list = entry.toList();
        if (list.size() < 2)
            return std::nullopt;
        from = parseNumber(list[0]);
        to = parseNumber(list[1]);
        if (list.size() > 2)
            label = textOf(list[2]);
    } else if (entry.isMap()) {
        from = parseNumber(entry["from"]);
        to = parseNumber(entry["to"]);
        if (const Value l = entry["label"]; !l.isNull())
            label = textOf(l);
    } else {
        return std::nullopt;
    }
    // Equal ends are refused because such a jump has no direction for its arrowhead.
    if (!from || !to || !std::isfinite(*from) || !std::isfinite(*to) || *from == *to)
        return std::nullopt;
    // The default label is the signed distance: 2 to 5 gives a plus sign and 3, 5 to 2 a minus
    // sign and 3.
    if (!label)
        label = QString(*to > *from ? u'+' : u'-') + figFmtNum(std::abs(*to - *from));
    return NlJump { *from, *to, *label };
}

// The cap limits the entries read, not the results: with a cap of 2 and an unreadable first entry,
// at most one result comes back, even if a third entry is good.
template <typename T> std::vector<T> firstOf(const ValueList &list, size_t cap, std::optional<T> (*read)(const Value &))
{
    std::vector<T> out;
    for (size_t i = 0; i < std::min(list.size(), cap); ++i) {
        if (auto v = read(list[i]))
            out.push_back(std::move(*v));
    }
    return out;
}

} // namespace

std::optional<NlRange> fgParseInterval(const Value &value)
{
    if (!value.isMap())
        return intervalOfText(textOf(value));
    // A missing end means unbounded, but an end that is present and unreadable rejects the whole
    // interval.
    const auto end = [&](const char *key, double absent) -> std::optional<double> {
        const Value v = value[key];
        return v.isNull() ? std::optional(absent) : parseNumber(v);
    };
    const auto from = end("from", -kInf);
    const auto to = end("to", kInf);
    if (!from || !to)
        return std::nullopt;
    // "closed" is the default for both ends, and "fromClosed" or "toClosed" overrides it for one.
    const bool closed = fgBool(value["closed"], false);
    NlRange range = closedEnds(*from, *to, fgBool(value["fromClosed"], closed), fgBool(value["toClosed"], closed));
    range.color = fgColorN(value["color"]);
    return range;
}

NlSpec fgParseNumberLine(const Value &params)
{
    NlSpec out;
    const Value ranges = params["ranges"];
    const Value range = params["range"];
    // A "ranges" list wins even when empty; the single "range" is used only if there is no such
    // list.
    const ValueList rangeList = ranges.isList() ? ranges.toList() : range.isNull() ? ValueList {} : ValueList { range };
    for (NlRange &r : firstOf<NlRange>(rangeList, kMaxRanges, fgParseInterval)) {
        if (r.to > r.from)
            out.ranges.push_back(r);
    }
    out.points = firstOf<NlPoint>(fgList(params["points"]), kMaxMarks, pointOf);
    out.jumps = firstOf<NlJump>(fgList(params["jumps"]), kMaxJumps, jumpOf);
    out.color = parseInkColor(params["color"], InkColor::brand);
    out.caption = textOf(fgAny(params, { "text", "caption" }));

    const auto from = fgFiniteNum(params["from"]);
    const auto to = fgFiniteNum(params["to"]);
    // The given ends count only as a pair in rising order; otherwise both are ignored and the axis
    // is fitted to the marks.
    if (from && to && *to > *from) {
        out.min = *from;
        out.max = *to;
    } else {
        std::vector<double> data;
        for (const NlRange &r : out.ranges) {
            // Infinite ends are left out, as they would make the fitted axis infinite.
            for (const double v : { r.from, r.to }) {
                if (std::isfinite(v))
                    data.push_back(v);
            }
        }
        for (const NlPoint &p : out.points)
            data.push_back(p.at);
        for (const NlJump &j : out.jumps)
            data.insert(data.end(), { j.from, j.to });
        if (!data.empty()) {
            const auto [lo, hi] = std::minmax_element(data.begin(), data.end());
            // At least 2, or 30% of the data's spread rounded up. Marks from 1 to 3 give an axis
            // from -1 to 5, marks from 0 to 20 one from -6 to 26.
            const double margin = std::max(2.0, std::ceil(0.3 * (*hi - *lo)));
            out.min = std::floor(*lo) - margin;
            out.max = std::ceil(*hi) + margin;
        }
    }
    // Huge equal values lose the margin to rounding: the span must still be positive.
    const double span = out.max - out.min;
    // The negated comparisons also catch a span that is not a number, for which a plain test would
    // be false.
    if (!(span > 0) || !(span < kWidestAxis)) {
        out.min = -5;
        out.max = 5;
    }
    // The step must be positive: a negative one would pass the limit of 24 divisions in tickStep()
    // and be used as it is.
    if (const auto step = fgFiniteNum(params["step"]); step && *step > 0)
        out.step = step;
    return out;
}

} // namespace ivra::whiteboard::figures
