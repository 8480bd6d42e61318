#pragma once

#include <core/value.h>

#include <whiteboard/api/lesson.h>

#include <QString>

#include <optional>
#include <vector>

namespace ivra::whiteboard::figures {

// An interval on a number line; an infinite end is never closed.
struct NlRange {
    double from = 0;
    double to = 0;
    bool fromClosed = false;
    bool toClosed = false;
    std::optional<InkColor> color;
    int lane = -1;
};

struct NlPoint {
    double at = 0;
    QString label;
    bool open = false;
    std::optional<InkColor> color;
};

struct NlJump {
    double from = 0;
    double to = 0;
    QString label;
};

// A number line as read from its params: the axis range, the optional tick step and the marks.
struct NlSpec {
    double min = -5;
    double max = 5;
    std::optional<double> step;
    std::vector<NlRange> ranges;
    std::vector<NlPoint> points;
    std::vector<NlJump> jumps;
    InkColor color = InkColor::brand;
    QString caption;
};

// A map with "from" and "to", bracket notation ("[1, 3)"), a double inequality ("-1 < t <= 4")
// or a one-sided one ("x >= 2"); nothing for anything else.
[[nodiscard]] std::optional<NlRange> fgParseInterval(const Value &value);
[[nodiscard]] NlSpec fgParseNumberLine(const Value &params);

} // namespace ivra::whiteboard::figures
