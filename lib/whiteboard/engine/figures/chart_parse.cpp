/*
 * Turns a block's loosely named fields into a ChartSpec and passes it to the pie or the
 * bar-and-line drawing code. fgParseChart reads the type, labels, series and texts, then pads
 * labels and values to one common length, so drawing code can use a single index for both. fgChart
 * draws the caption even when no series was found.
 */
#include "chart.h"

#include "field_readers.h"
#include "figure_kinds.h"
#include "number_parse.h"

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard::figures {

namespace {

constexpr size_t kMaxValues = 6;
constexpr size_t kMaxSeries = 2;

// "Donut" is lowercased and becomes "pie". As a kind, "pie chart" matches no word and ends as
// "bar", while as a block type it contains "pie" and is a pie.
QString chartType(const Value &params)
{
    QString type = textOf(fgAny(params, { "kind", "chart", "style" })).toLower();
    if (type.isEmpty()) {
        // The block type is searched for its chart word; a kind word is taken whole.
        const QString block = textOf(params["type"]).toLower();
        type = block.contains(QLatin1String("pie")) ? QStringLiteral("pie")
            : block.contains(QLatin1String("line")) ? QStringLiteral("line")
                                                    : QStringLiteral("bar");
    }
    if (type == u"donut" || type == u"circle")
        return QStringLiteral("pie");
    return type == u"pie" || type == u"line" ? type : QStringLiteral("bar");
}

} // namespace

std::vector<double> fgChartNums(const Value &value)
{
    std::vector<double> out;
    const ValueList &list = value.toList();
    for (size_t i = 0; i < std::min(list.size(), kMaxValues); ++i) {
        const auto v = parseNumber(list[i]);
        // An unreadable or non-finite entry becomes 0 instead of being dropped, so later values
        // stay under their own labels.
        out.push_back(v && std::isfinite(*v) ? *v : 0);
    }
    return out;
}

Polyline fgRectPts(double x, double y, double w, double h)
{
    return { { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } };
}

ChartSpec fgParseChart(const Value &params)
{
    ChartSpec chart;
    chart.type = chartType(params);
    chart.labels = fgStrs(fgAny(params, { "labels", "categories" })).mid(0, qsizetype(kMaxValues));
    const Value series = params["series"];
    // A series list, even an empty one, rules out the top-level values. The cap counts list
    // entries, so a skipped entry still uses up its place.
    if (series.isList()) {
        const ValueList &list = series.toList();
        for (size_t i = 0; i < std::min(list.size(), kMaxSeries); ++i) {
            const Value &element = list[i];
            if (!element.isMap())
                continue;
            ChartSeries s { textOf(fgAny(element, { "name", "label" })),
                fgChartNums(fgAny(element, { "values", "data" })), std::nullopt };
            if (const Value colour = element["color"]; !colour.isNull())
                s.color = parseInkColor(colour);
            if (!s.values.empty())
                chart.series.push_back(std::move(s));
        }
    } else if (auto values = fgChartNums(fgAny(params, { "values", "data" })); !values.empty()) {
        chart.series.push_back({ {}, std::move(values), fgColorN(params["color"]) });
    }
    chart.unit = textOf(params["unit"]);
    chart.yLabel = textOf(params["yLabel"]);
    chart.caption = textOf(fgAny(params, { "text", "caption" }));

    // With 3 labels and series of 5 and 2 values, n is 5: two empty labels are added, and three
    // zeros to the shorter series.
    auto n = size_t(chart.labels.size());
    for (const ChartSeries &s : chart.series)
        n = std::max(n, s.values.size());
    while (size_t(chart.labels.size()) < n)
        chart.labels << QString();
    for (ChartSeries &s : chart.series)
        s.values.resize(n, 0);
    return chart;
}

void fgChart(Fig &fig, const Value &params)
{
    const ChartSpec chart = fgParseChart(params);
    if (!chart.series.empty() && !chart.labels.isEmpty()) {
        if (chart.type == u"pie")
            fgPieChart(fig, chart);
        else
            fgBarLineChart(fig, chart);
    }
    fig.caption(chart.caption, 4);
}

} // namespace ivra::whiteboard::figures
