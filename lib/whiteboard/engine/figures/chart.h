#pragma once

#include "fig.h"

#include <core/value.h>

#include <whiteboard/api/lesson.h>

#include <QStringList>

#include <optional>
#include <vector>

namespace ivra::whiteboard::figures {

struct ChartSeries {
    QString name;
    std::vector<double> values;
    std::optional<InkColor> color;
};

// A chart as read from its params; every series has one value per label.
struct ChartSpec {
    QString type = QStringLiteral("bar"); // bar, line or pie
    QStringList labels;
    std::vector<ChartSeries> series;
    QString unit;
    QString yLabel;
    QString caption;
};

// The first six entries of a list as numbers, 0 for each that reads as none; nothing for
// anything but a list.
[[nodiscard]] std::vector<double> fgChartNums(const Value &value);
[[nodiscard]] ChartSpec fgParseChart(const Value &params);

void fgBarLineChart(Fig &fig, const ChartSpec &chart);
void fgPieChart(Fig &fig, const ChartSpec &chart);

// The corners top-left, top-right, bottom-right, bottom-left.
[[nodiscard]] Polyline fgRectPts(double x, double y, double w, double h);

} // namespace ivra::whiteboard::figures
