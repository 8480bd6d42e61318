// Bar and line charts: value axis with grid, legend, bars or lines with markers, value and
// category labels.
#include "chart.h"
#include "fig_geometry.h"
#include "fig_numbers.h"
#include "figure_helpers.h"

#include <whiteboard/engine/render/board_layout.h>

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard::figures {

namespace {

// The legend row, centred at the top; returns nothing, moves y below it.
void legend(Fig &fig, const ChartSpec &chart, double &y)
{
    // Works in two passes, since the row can be centred only once all names are measured.
    std::vector<FigPart> squares;
    std::vector<FigText> names;
    std::vector<std::shared_ptr<const BoardText>> painters;
    double sum = 0;
    for (size_t j = 0; j < chart.series.size(); ++j) {
        const QString name = chart.series[j].name.isEmpty() ? QString::number(j + 1) : chart.series[j].name;
        painters.push_back(fig.tp(name, WbFonts::body(name, 20, Fig::ink())));
        // The 44 is 22 from the square's left edge to the name and 22 between entries.
        sum += painters.back()->width() + 44;
    }
    // The last entry has no neighbour, so its trailing 22 is taken off the width. Names 60 and 80
    // wide give a sum of 228 and a visible row of 206; on a board 800 wide it starts at 297.
    double x = (fig.layout.width - sum + 22) / 2;
    for (size_t j = 0; j < chart.series.size(); ++j) {
        const QColor colour = fgSeriesColor(fig, int(j), chart.series[j].color);
        const Polyline corners = fgRectPts(x, y + 7, 14, 14);
        std::vector<Polyline> edges;
        for (size_t k = 0; k < 4; ++k)
            edges.push_back({ corners[k], corners[(k + 1) % 4] });
        squares.push_back({ std::move(edges), colour, 2, fgAlpha(colour, 0.3), corners });
        names.push_back({ painters[j], x + 22, y });
        x += painters[j]->width() + 44;
    }
    fig.fade(squares, names);
    y += 34;
}

} // namespace

// Settles the value scale first, then the layout from top to bottom, and only then draws: grid and
// axes, bars or lines, category labels. Needs at least one label, and a value for each label in
// every series, as values are indexed unchecked. Any type other than "line" is drawn as bars.
void fgBarLineChart(Fig &fig, const ChartSpec &chart)
{
    const FigBox box = fgBox(fig, 600);
    const auto n = size_t(chart.labels.size());
    const size_t S = chart.series.size();
    // Both start at 0, so the axis includes zero, from which the bars grow: values from 40 to 50
    // give a range of 0 to 50.
    double lo = 0;
    double hi = 0;
    for (const ChartSeries &s : chart.series) {
        for (const double v : s.values) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    // When all values are 0 the range would be empty and the scale would divide by zero.
    if (hi == lo)
        hi = lo + 1;
    const double step = figNiceStep(hi - lo, 5);
    // Widens the range to whole steps: with a step of 10, values from -3 to 47 give -10 to 50. The
    // 1e-9 absorbs rounding errors, as a quotient of 3.0000000000000004 would otherwise add an
    // empty interval.
    double topValue = std::ceil(hi / step - 1e-9) * step;
    const double bottomValue = std::floor(lo / step + 1e-9) * step;
    if (!(topValue > bottomValue))
        topValue = bottomValue + step;
    const std::vector<double> ticks = figTicks(bottomValue, topValue, step);
    // Only a percent sign is repeated along the axis; other units appear just on the value labels.
    const QString tickSuffix = chart.unit == u"%" ? QStringLiteral("%") : QString();
    double tickW = 0;
    for (const double t : ticks) {
        const QString text = figFmtNum(t);
        tickW = std::max(tickW, fig.tp(text, WbFonts::body(text, 19, Fig::ink(0.66)))->width());
    }

    double y = fig.y();
    if (S >= 2)
        legend(fig, chart, y);
    std::shared_ptr<const BoardText> title;
    double plotTop = y;
    if (!chart.yLabel.isEmpty()) {
        title = fig.tp(chart.yLabel, WbFonts::body(chart.yLabel, 21, Fig::ink()), 300);
        plotTop = y + title->height();
    }
    const double plotLeft = box.left + tickW + 16;
    const double chartTop = plotTop + (title ? 20 : 14);
    const double plotRight = box.right() - 8;
    const double plotW = std::max(60.0, plotRight - plotLeft);
    // The height follows the width within limits: a plot 500 wide is 280 high, one 300 wide gets
    // 220 and one 600 wide gets 320.
    const double plotH = std::min(320.0, std::max(220.0, 0.56 * plotW));
    const double chartBottom = chartTop + plotH;
    const double slotW = plotW / double(n);
    const auto Y = [&](double v) { return chartBottom - (v - bottomValue) / (topValue - bottomValue) * plotH; };
    const double zeroY = Y(0);

    std::vector<std::shared_ptr<const BoardText>> categories;
    double labelH = 0;
    for (const QString &label : chart.labels) {
        if (label.isEmpty()) {
            // The null entry keeps categories in step with the labels; the drawing loop at the end
            // skips it.
            categories.emplace_back();
            continue;
        }
        categories.push_back(fig.tp(label, WbFonts::body(label, n > 5 ? 19 : 21, Fig::ink()), std::max(40.0, slotW - 8),
            BoardText::Align::center));
        labelH = std::max(labelH, categories.back()->height());
    }

    FigPart grid { {}, Fig::ink(0.1), 1.2 };
    std::vector<FigText> axisTexts;
    for (const double t : ticks) {
        // No grid line at zero, because the zero axis is drawn there; its number is still written.
        if (std::abs(t) > 1e-9)
            grid.lines.push_back({ { plotLeft, Y(t) }, { plotRight, Y(t) } });
        const QString text = figFmtNum(t) + tickSuffix;
        const auto painter = fig.tp(text, WbFonts::body(text, 19, Fig::ink(0.66)));
        axisTexts.push_back({ painter, plotLeft - 9 - painter->width(), Y(t) - painter->height() / 2 });
    }
    if (title)
        axisTexts.push_back({ title, box.left, y + 8 });
    fig.fade({ grid }, axisTexts);

    const int valueAxis = fig.nextSeed();
    Polyline axisLine = fgLine({ plotLeft, chartTop - 6 }, { plotLeft, chartBottom + 2 }, valueAxis, 0.7);
    const int zeroLine = fig.nextSeed();
    fig.strokeParts(
        { { { std::move(axisLine), fgLine({ plotLeft - 4, zeroY }, { plotRight + 4, zeroY }, zeroLine, 0.7) },
            Fig::ink(), 2 } });

    const bool bars = chart.type != u"line";
    // Values are written only while there is room: four labels with three series make 12 and get
    // them, five with three do not. Lines get them only for a single series.
    const bool valueLabels = n * S <= 12 && (bars || S == 1);
    if (bars) {
        // With slots 100 wide and two series, the group takes 80 and starts 10 in; each bar has
        // 40, less 2 on either side, so they span 12 to 48 and 52 to 88.
        const double groupW = slotW * (S == 1 ? 0.6 : 0.8);
        const double b = groupW / double(S);
        const double offset = (slotW - groupW) / 2;
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < S; ++j) {
                const double value = chart.series[j].values[i];
                const QColor colour = fgSeriesColor(fig, int(j), chart.series[j].color);
                const double bx = plotLeft + slotW * double(i) + offset + b * double(j) + (S > 1 ? 2 : 0);
                const double bw = b - (S > 1 ? 4 : 0);
                const double vy = Y(value);
                // A negative bar hangs from the zero line, so its top is the zero line itself.
                const double barTop = std::min(zeroY, vy);
                const double barH = std::abs(vy - zeroY);
                // A bar of half a unit or less is not drawn, but its value label still is.
                if (barH > 0.5) {
                    fig.strokeParts({ { fgRoughRect(fig, bx, barTop, bw, barH, 0.7), colour, 2.4, fgAlpha(colour, 0.22),
                        fgRectPts(bx, barTop, bw, barH) } });
                }
                if (!valueLabels)
                    continue;
                const QString text = figFmtNum(value) + chart.unit;
                const auto label = fig.tp(text, WbFonts::body(text, b < 44 ? 17 : 20, Fig::ink()));
                fig.text(label, bx + bw / 2 - label->width() / 2, value >= 0 ? vy - label->height() + 2 : vy + 2);
            }
        }
    } else {
        for (size_t j = 0; j < S; ++j) {
            const ChartSeries &series = chart.series[j];
            const QColor colour = fgSeriesColor(fig, int(j), series.color);
            Polyline points;
            // Points sit in the middle of their slots, directly above the category labels.
            for (size_t k = 0; k < n; ++k)
                points.emplace_back(plotLeft + slotW * (double(k) + 0.5), Y(series.values[k]));
            std::vector<Polyline> segments;
            for (size_t k = 1; k < points.size(); ++k) {
                const int seed = fig.nextSeed();
                segments.push_back(fgWobble({ points[k - 1], points[k] }, seed, 0.6, 14));
            }
            // With a single label there is no segment to draw, only the marker.
            if (!segments.empty())
                fig.strokeParts({ { std::move(segments), colour, 3 } });
            std::vector<FigPart> markers;
            for (const QPointF p : points)
                markers.push_back({ { fgCircle(p.x(), p.y(), 5, 18) }, colour, 2.2, colour });
            fig.strokeParts(markers);
            if (!valueLabels)
                continue;
            for (size_t k = 0; k < n; ++k) {
                const QString text = figFmtNum(series.values[k]) + chart.unit;
                const auto label = fig.tp(text, WbFonts::body(text, 19, Fig::ink()));
                fig.text(label, points[k].x() - label->width() / 2, points[k].y() - label->height() - 5);
            }
        }
    }

    std::vector<FigText> labels;
    for (size_t i = 0; i < n; ++i) {
        if (categories[i])
            labels.push_back(
                { categories[i], plotLeft + slotW * (double(i) + 0.5) - categories[i]->width() / 2, chartBottom + 7 });
    }
    if (!labels.empty())
        fig.fade({}, labels);
    // Moves the figure's position below the tallest category label; the code above worked on the
    // local y.
    fig.y() = chartBottom + 7 + labelH;
}

} // namespace ivra::whiteboard::figures
