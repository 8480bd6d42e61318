// Number lines: an axis with ticks, intervals on lanes, jump arcs and marked points.
#include "number_line.h"

#include "fig_geometry.h"
#include "fig_numbers.h"
#include "figure_helpers.h"
#include "figure_kinds.h"

#include <whiteboard/engine/render/board_layout.h>

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard::figures {

namespace {

// One line of the tick-label font (22.05 × 1.35): where point labels go under the ticks.
constexpr double kTickLabelLine = 29.7675;

// Strict comparisons let ranges that only touch, such as 1 to 3 and 3 to 5, share a lane.
bool overlaps(const NlRange &a, const NlRange &b)
{
    return a.to > b.from && b.to > a.from;
}

// Gives each range the lowest lane not taken by an overlapping earlier range. Only ranges before i
// are compared, as the later ones have no lane yet. Returns the highest lane used, 0 for an empty
// list.
int assignLanes(std::vector<NlRange> &ranges)
{
    int maxLane = 0;
    for (size_t i = 0; i < ranges.size(); ++i) {
        int lane = 0;
        while (std::any_of(ranges.begin(), ranges.begin() + qsizetype(i),
            [&](const NlRange &other) { return other.lane == lane && overlaps(other, ranges[i]); }))
            ++lane;
        ranges[i].lane = lane;
        maxLane = std::max(maxLane, lane);
    }
    return maxLane;
}

// A requested step is kept only if it makes at most 24 divisions: 0.25 over a span of 10 would
// make 40 and is replaced by a computed one. A computed step below 1 is raised to 1 once the span
// reaches 4.
double tickStep(const NlSpec &nl)
{
    const double span = nl.max - nl.min;
    if (nl.step && span / *nl.step <= 24)
        return *nl.step;
    const double step = figNiceStep(span, 6);
    return step < 1 && span >= 4 ? 1 : step;
}

} // namespace

// The room needed above the axis is worked out first, because axisY fixes the position of
// everything drawn afterwards.
void fgNumberLine(Fig &fig, const Value &params)
{
    NlSpec nl = fgParseNumberLine(params);
    const double W = fig.layout.width;
    // Maps min to 72 and max to W - 72. It divides by the span, which fgParseNumberLine() keeps
    // positive.
    const auto X = [&](double v) { return 72 + (v - nl.min) / (nl.max - nl.min) * (W - 144); };
    // Arc height is 42% of the jump's width, held between 20 and 46, so a jump 100 wide rises 42.
    // Reserving room and drawing both use it and must agree.
    const auto arch = [&](const NlJump &j) { return std::clamp(0.42 * std::abs(X(j.to) - X(j.from)), 20.0, 46.0); };

    const int maxLane = assignLanes(nl.ranges);
    double jumpRoom = 0;
    for (const NlJump &j : nl.jumps)
        jumpRoom = std::max(jumpRoom, 30 + arch(j));
    const bool labelled
        = std::any_of(nl.points.begin(), nl.points.end(), [](const NlPoint &p) { return !p.label.isEmpty(); });
    // Point labels sit above the axis only when there are no jumps; otherwise the arcs need that
    // space and the labels go below the ticks.
    const double labelRoom = labelled && nl.jumps.empty() ? 34 : 0;
    // With no jumps or labels and two lanes in use, the axis lies 12 + 18 + 8 = 38 below the
    // cursor.
    const double axisY = fig.y() + std::max({ jumpRoom, labelRoom, 12.0 }) + 18 * maxLane + 8;

    const int left = fig.nextSeed();
    // Two arrows from the middle outwards give the axis a head at both ends.
    std::vector<Polyline> axis = fgArrow({ W / 2, axisY }, { 42, axisY }, left, 0.7, 10);
    const int right = fig.nextSeed();
    for (Polyline &line : fgArrow({ W / 2, axisY }, { W - 42, axisY }, right, 0.7, 10))
        axis.push_back(std::move(line));
    fig.strokeParts({ { std::move(axis), Fig::ink(), 2.2 } });

    const std::vector<double> ticks = figTicks(nl.min, nl.max, tickStep(nl));
    FigPart tickPart { {}, Fig::ink(), 1.8 };
    std::vector<FigText> tickLabels;
    for (size_t i = 0; i < ticks.size(); ++i) {
        const double x = X(ticks[i]);
        tickPart.lines.push_back({ { x, axisY - 7 }, { x, axisY + 7 } });
        // Above 16 ticks every second label is dropped; its tick mark has already been added.
        if (ticks.size() > 16 && i % 2 == 1)
            continue;
        const QString text = figFmtNum(ticks[i]);
        const auto painter = fig.tp(text, WbFonts::body(text, 21, Fig::ink(0.8)));
        tickLabels.push_back({ painter, x - painter->width() / 2, axisY + 10 });
    }
    fig.fade({ tickPart }, tickLabels);

    for (const NlRange &r : nl.ranges) {
        const double y = axisY - 18 * r.lane;
        // A finite end is cut to the axis range, while an infinite one runs on past the last tick
        // position to 46 from the edge.
        const double xa = std::isfinite(r.from) ? X(std::max(nl.min, r.from)) : 46;
        const double xb = std::isfinite(r.to) ? X(std::min(nl.max, r.to)) : W - 46;
        const QColor colour = fgRoleColor(fig, r.color.value_or(nl.color));
        const int seed = fig.nextSeed();
        std::vector<Polyline> bar;
        if (!std::isfinite(r.to))
            bar = fgArrow({ xa, y }, { xb, y }, seed, 0.5, 13);
        else if (!std::isfinite(r.from))
            bar = fgArrow({ xb, y }, { xa, y }, seed, 0.5, 13);
        else
            bar = { fgWobble({ { xa, y }, { xb, y } }, seed, 0.5, 14) };
        std::vector<FigPart> parts { { std::move(bar), colour, 5.5 } };
        // Only finite ends get a circle, filled with the range's colour when closed and with the
        // paper colour when open. Circles follow the bar in the list so that they cover its end.
        if (std::isfinite(r.from))
            parts.push_back({ { fgCircle(xa, y, 7.5, 22) }, colour, 2.8, r.fromClosed ? colour : kFigPaper });
        if (std::isfinite(r.to))
            parts.push_back({ { fgCircle(xb, y, 7.5, 22) }, colour, 2.8, r.toClosed ? colour : kFigPaper });
        fig.strokeParts(parts);
    }

    for (const NlJump &j : nl.jumps) {
        const double a = X(j.from);
        const double b = X(j.to);
        const double d = b - a;
        const double h = arch(j);
        const double base = axisY - 9;
        Polyline arc;
        for (int i = 0; i <= 14; ++i) {
            const double t = i / 14.0;
            // A parabola that is 0 at both ends and exactly h high at t = 0.5. A negative d makes
            // the same arc run leftwards.
            arc.emplace_back(a + d * t, base - 4 * h * t * (1 - t));
        }
        const QPointF last = arc.back();
        // The head's direction is taken over the last two steps of the arc, and n is its
        // perpendicular for the two barbs. The length check avoids dividing by zero.
        QPointF u = last - arc[12];
        const double len = std::hypot(u.x(), u.y());
        u /= len > 0 ? len : 1;
        const QPointF n(-u.y(), u.x());
        const QColor colour = j.to > j.from ? kFigGreen : kFigRed;
        const int seed = fig.nextSeed();
        fig.strokeParts({ { { fgWobble(arc, seed, 0.5, 7), { last - 9 * u + 5.5 * n, last, last - 9 * u - 5.5 * n } },
            colour, 2.4 } });
        const auto label = fig.tp(j.label, WbFonts::body(j.label, 21, colour));
        fig.text(label, (a + b) / 2 - label->width() / 2, base - h - label->height() + 2);
    }

    double extra = 0;
    for (const NlPoint &p : nl.points) {
        const double x = X(p.at);
        const QColor colour = p.color ? fgRoleColor(fig, *p.color) : kFigRed;
        fig.strokeParts({ { { fgCircle(x, axisY, 6, 20) }, colour, 2.6, p.open ? kFigPaper : colour } });
        if (p.label.isEmpty())
            continue;
        const auto label = fig.tp(p.label, WbFonts::body(p.label, 21, colour));
        if (nl.jumps.empty()) {
            fig.text(label, x - label->width() / 2, axisY - 12 - label->height() + 2);
        } else {
            fig.text(label, x - label->width() / 2, axisY + 10 + kTickLabelLine - 4);
            // Labels below the ticks push the cursor down by the tallest one, less the 4 by which
            // they were moved up.
            extra = std::max(extra, label->height() - 4);
        }
    }
    fig.y() = axisY + 10 + kTickLabelLine + extra;
    fig.caption(nl.caption, 4);
}

} // namespace ivra::whiteboard::figures
