#pragma once

#include "fig.h"
#include "math_node.h"

#include <QColor>
#include <QHash>
#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

namespace ivra::whiteboard {

using MLine = std::vector<QPointF>;

// One drawing operation of a laid-out formula: a text piece whose baseline starts at (dx, dy),
// or hand-drawn polylines. The polylines are shared between the boxes that hold them; (dx, dy)
// is the offset they have been moved by, so moving a box never copies its points.
struct MOp {
    double dx = 0;
    double dy = 0;
    std::optional<QString> text;
    double size = 0;
    std::shared_ptr<const std::vector<MLine>> strokes;
    double width = 0;

    [[nodiscard]] MOp shifted(double x, double y) const;
    // The polylines where they stand in the box.
    [[nodiscard]] std::vector<MLine> lines() const;
};

// A laid-out formula piece: width, ascent above and descent below its baseline (y = 0).
struct MBox {
    double w = 0;
    double asc = 0;
    double desc = 0;
    std::vector<MOp> ops;

    [[nodiscard]] static MBox empty() { return {}; }
    [[nodiscard]] std::vector<MOp> shifted(double x, double y) const;
    // Adds part's operations, moved so part's baseline-left corner stands at (x, y).
    void place(const MBox &part, double x, double y);
};

// Lays out one formula (or the lines of one worked solution) in the board's handwriting and
// hand-drawn strokes. It takes one seed from the board and counts on from there by itself.
class MathLayout {
public:
    explicit MathLayout(Fig &fig);

    [[nodiscard]] MBox layout(const MNodePtr &node, double size);
    // Laid out at 40 and shrunk (at most three times, not below 20) to fit maxWidth.
    [[nodiscard]] MBox fit(const MNodePtr &node, double maxWidth);
    // Draws the box with its baseline-left corner at (x, y): its texts, then one stroke item.
    void emit(const MBox &box, double x, double y, const QColor &color);

    [[nodiscard]] double textW(const QString &text, double size);
    [[nodiscard]] MBox textBox(const QString &text, double size);
    int nextSeed();

    Fig &fig;
    int seed;
    QHash<QString, double> widths;

private:
    MBox row(const MNode &node, double s, double u);
    MBox frac(const MNode &node, double s, double u);
    MBox sqrt(const MNode &node, double s, double u);
    MBox script(const MNode &node, double s, double u);
    MBox op(const MNode &node, double s, double u);
    MBox delim(const MNode &node, double s, double u);
    MBox fence(const MBox &box, const QString &left, const QString &right, double s);
    MBox accent(const MNode &node, double s, double u);
    MBox matrix(const MNode &node, double s, double u);
    MBox arrow(const MNode &node, double s, double u);

    // A fence mark at x0 on one side (dir 1 left, -1 right) between top and bottom.
    std::vector<MLine> mark(const QString &delim, double x0, double dir, double m, double top, double bottom);
    MLine line(QPointF a, QPointF b, double amp);
    MLine wobble(const MLine &points, double amp, double step);
};

// Typesets one formula centred on the board below the cursor and moves the cursor below it.
void fgMathBlock(Fig &fig, const QString &tex, const QColor &color);

} // namespace ivra::whiteboard
