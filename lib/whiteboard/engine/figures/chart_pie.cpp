// Pie charts: slices from twelve o'clock, clockwise, with labels that keep off the pie and off
// each other.
#include "chart.h"
#include "fig_geometry.h"
#include "fig_numbers.h"
#include "figure_helpers.h"

#include <whiteboard/engine/render/board_layout.h>

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ivra::whiteboard::figures {

namespace {

// 99.9 % of a full turn: a slice this wide is drawn without its radii.
constexpr double kWholeCircle = 6.276902121872407;

// The angles are in radians. The index is the position in the chart's values, which also selects
// the label and the colour; zero values get no slice, so it can differ from the position in the
// slice list. The box belongs to the label, not to the slice.
struct Slice {
    size_t index = 0;
    double start = 0;
    double sweep = 0;
    std::shared_ptr<const BoardText> label;
    QRectF box;
};

// Without a unit, or with "%", the share is shown: 12.5 gives "13%", 4.02 is close enough to whole
// to give "4%", and 4.26 keeps one decimal. With another unit the value itself is shown, followed
// by that unit.
QString sliceText(const ChartSpec &chart, double value, double fraction)
{
    if (chart.unit.isEmpty() || chart.unit == u"%") {
        const double p = 100 * fraction;
        if (p >= 10 || std::abs(p - std::round(p)) < 0.05)
            return QString::number(qint64(std::round(p))) + u'%';
        return fgTrimZeros(fgFixed(p, 1)) + u'%';
    }
    return figFmtNum(value) + chart.unit;
}

// Boxes less than 4 apart sideways count as overlapping, but up to 4 of vertical overlap is
// allowed. The label placement below relies on that allowance.
bool overlapping(const QRectF &a, const QRectF &other)
{
    return other.right() + 4 > a.left() && a.right() + 4 > other.left() && other.bottom() - 4 > a.top()
        && a.bottom() - 4 > other.top();
}

} // namespace

void fgPieChart(Fig &fig, const ChartSpec &chart)
{
    const double W = fig.layout.width;
    const double w = fgBox(fig, 600).width;
    // A width of 400 gives a radius of 100; from 560 upwards the cap of 140 applies.
    const double r = std::min(0.25 * w, 140.0);
    double cx = W / 2;
    double cy = fig.y() + r + 34;
    std::vector<double> values;
    double total = 0;
    // Only the first series is drawn, and the caller must make sure there is one. Negative values
    // count as 0, so they take no slice and do not reduce the total.
    for (const double v : chart.series.front().values) {
        values.push_back(std::max(0.0, v));
        total += values.back();
    }
    // Finite values can still add up to infinity, which would make the fractions useless. The
    // figure's y is left as it was.
    if (!(total > 0) || !std::isfinite(total))
        return;

    std::vector<Slice> slices;
    // The y axis points down, so growing angles run clockwise from the top. For values 1 and 3 the
    // first sweep is a quarter turn, and its label is aimed at the upper right.
    double start = -std::numbers::pi / 2;
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == 0)
            continue;
        const double f = values[i] / total;
        Slice slice { i, start, 2 * std::numbers::pi * f };
        start += slice.sweep;
        const double mid = slice.start + slice.sweep / 2;
        const double c = std::cos(mid);
        const double s = std::sin(mid);
        const QString text = sliceText(chart, values[i], f);
        const QString category = chart.labels.value(qsizetype(i));
        const QString full = category.isEmpty() ? text : category + u' ' + text;
        const bool onRight = c >= 0;
        slice.label = fig.tp(full, WbFonts::body(full, 21, Fig::ink()), std::max(70.0, w / 2 - r - 22),
            onRight ? BoardText::Align::left : BoardText::Align::right);
        const double lw = slice.label->width();
        const double lh = slice.label->height();
        const QPointF anchor(cx + (r + 14) * c, cy + (r + 14) * s);
        // Close to the vertical axis the label is centred on its anchor; elsewhere it grows away
        // from the pie.
        double x = std::abs(c) < 0.25 ? anchor.x() - lw / 2 : onRight ? anchor.x() : anchor.x() - lw;
        double y = anchor.y() - lh / 2 - (s < -0.85 ? 8 : 0) + (s > 0.85 ? 8 : 0);
        // Moves the label outwards, 5 at a time, until its nearest point is at least 9 outside the
        // circle. The box is taken 4 shorter at top and bottom; min and max keep the clamp bounds
        // in order for labels less than 8 high.
        for (int k = 0; k < 14; ++k) {
            const double nx = std::clamp(cx, x, x + lw);
            const double ny = std::clamp(cy, std::min(y + 4, y + lh - 4), std::max(y + 4, y + lh - 4));
            if (std::hypot(nx - cx, ny - cy) >= r + 9)
                break;
            x += 5 * c;
            y += 5 * s;
        }
        // Labels in the lower half move down past an earlier one, the others up. The 2 left
        // overlapping is within what overlapping() allows, so the same box is not hit again. The
        // count bounds the search.
        for (int k = 0; k < 12; ++k) {
            const QRectF mine(x, y, lw, lh);
            const auto other = std::find_if(
                slices.begin(), slices.end(), [&](const Slice &earlier) { return overlapping(mine, earlier.box); });
            if (other == slices.end())
                break;
            y = s >= 0 ? other->box.bottom() - 2 : other->box.top() - lh + 2;
        }
        // The left margin wins when a label is too wide to keep both margins.
        x = std::max(36.0, std::min(x, W - 36 - lw));
        slice.box = QRectF(x, y, lw, lh);
        slices.push_back(std::move(slice));
    }

    // Starting from fig.y() keeps the shift at zero or more: the pie moves down when a label rises
    // above the starting height, and never up. The centre and the label boxes must move together.
    double highest = fig.y();
    for (const Slice &slice : slices)
        highest = std::min(highest, slice.box.top());
    const double shift = fig.y() - highest;
    cy += shift;
    for (Slice &slice : slices)
        slice.box.translate(0, shift);

    const QPointF centre(cx, cy);
    for (const Slice &slice : slices) {
        // One step covers at most 0.12 radians: a quarter turn, 1.571, gets 14 steps and 15
        // points.
        const int m = std::max(2, int(std::ceil(slice.sweep / 0.12)));
        Polyline arc;
        for (int k = 0; k <= m; ++k) {
            const double a = slice.start + slice.sweep * k / m;
            arc.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        const int arcSeed = fig.nextSeed();
        std::vector<Polyline> lines { fgWobble(arc, arcSeed, 0.8, 8) };
        if (slice.sweep < kWholeCircle) {
            const int first = fig.nextSeed();
            lines.push_back(fgLine(centre, arc.front(), first, 0.6));
            const int last = fig.nextSeed();
            lines.push_back(fgLine(arc.back(), centre, last, 0.6));
        }
        // The fill outline starts at the centre even when the radii are not drawn.
        Polyline area { centre };
        area.insert(area.end(), arc.begin(), arc.end());
        fig.strokeParts({ { std::move(lines), Fig::ink(), 2.2, fgAlpha(fgSeriesColor(fig, int(slice.index)), 0.34),
            std::move(area) } });
    }
    double bottom = cy + r + 30;
    for (const Slice &slice : slices) {
        fig.text(slice.label, slice.box.left(), slice.box.top());
        bottom = std::max(bottom, slice.box.bottom());
    }
    fig.y() = bottom;
}

} // namespace ivra::whiteboard::figures
