#pragma once

#include <QFontMetricsF>
#include <QTextLayout>

namespace ivra::kit {

// How much a laid-out line falls short of its font's own ascent and descent. Qt gives a line set
// wholly in a fallback face that face's metrics, and the system's Devanagari face is shorter above
// than the marks over its headline reach: a Hindi line boxed by its own ascent loses their tops.
// The app fonts' ascent holds them, so a line is held to at least its font's.
struct LineShortfall {
    double above = 0;
    double below = 0;
};
[[nodiscard]] LineShortfall lineShortfall(const QTextLine &line, const QFontMetricsF &font);

// The single line text takes in font, as Qt lays it out.
struct OwnLine {
    double ascent = 0;
    double descent = 0;
    LineShortfall shortfall;
};
[[nodiscard]] OwnLine ownLine(const QString &text, const QFont &font);

// Moves the lines of a laid-out layout down so each holds its font's own line; returns the height
// that adds. Nothing moves for lines their font sets itself.
double holdFontLines(QTextLayout &layout, const QFontMetricsF &font);

} // namespace ivra::kit
