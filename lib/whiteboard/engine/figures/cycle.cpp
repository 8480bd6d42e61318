// Cycles: stages in tinted boxes on an ellipse, joined in order by curved arrows.
#include "field_readers.h"
#include "fig_geometry.h"
#include "figure_helpers.h"
#include "figure_kinds.h"

#include <whiteboard/engine/render/board_layout.h>

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ivra::whiteboard::figures {

namespace {

constexpr int kMaxStages = 8;
// At 12 per pass, this adds at most 480 to the vertical radius.
constexpr int kMaxSpreads = 40;

// Holds the ellipse and the box sizes; widths and heights must have n entries. The vertical centre
// is passed to rects() instead of being stored, because overlaps are tested before that centre is
// known.
struct CycleShape {
    int n = 0;
    std::vector<double> widths;
    std::vector<double> heights;
    double rx = 0;
    double ry = 0;
    double dir = 1;
    double cx = 0;

    // Stage 0 is at the top. With four stages, stage 1 is at the right when dir is 1 and at the
    // left when it is -1. Fractions give points between two stages, which the arrows use; n must
    // not be zero.
    [[nodiscard]] double angle(double i) const { return -std::numbers::pi / 2 + 2 * std::numbers::pi * dir * i / n; }

    [[nodiscard]] std::vector<QRectF> rects(double centreY) const
    {
        std::vector<QRectF> out;
        for (int i = 0; i < n; ++i) {
            const double a = angle(i);
            const QPointF c(cx + rx * std::cos(a), centreY + ry * std::sin(a));
            out.emplace_back(
                c.x() - widths[size_t(i)] / 2, c.y() - heights[size_t(i)] / 2, widths[size_t(i)], heights[size_t(i)]);
        }
        return out;
    }
};

bool inRect(QPointF p, const QRectF &r, double margin)
{
    return p.x() > r.left() - margin && p.x() < r.right() + margin && p.y() > r.top() - margin
        && p.y() < r.bottom() + margin;
}

// Both gaps must be too small: under 16 sideways and under 22 vertically. Boxes side by side in x
// but 30 apart in y pass.
bool tooClose(const QRectF &a, const QRectF &b)
{
    return b.right() > a.left() - 16 && a.right() > b.left() - 16 && b.bottom() > a.top() - 22
        && a.bottom() > b.top() - 22;
}

bool anyTooClose(const std::vector<QRectF> &rects)
{
    for (size_t a = 0; a < rects.size(); ++a) {
        for (size_t b = a + 1; b < rects.size(); ++b) {
            if (tooClose(rects[a], rects[b]))
                return true;
        }
    }
    return false;
}

} // namespace

void fgCycle(Fig &fig, const Value &params)
{
    QStringList stages;
    // Empty names are skipped before counting, so they do not use up any of the eight places.
    for (const QString &s : fgStrs(fgAny(params, { "nodes", "items", "steps" }))) {
        if (!s.isEmpty() && stages.size() < kMaxStages)
            stages << s;
    }
    const QString middle = textOf(fgAny(params, { "text", "caption", "center" }));
    // A cycle needs two stages. With fewer, the middle text becomes an ordinary caption.
    if (stages.size() < 2) {
        fig.caption(middle, 4);
        return;
    }
    const QColor colour = fgRoleColor(fig, parseInkColor(params["color"], InkColor::brand));
    const double w = fgBox(fig, 600).width;
    CycleShape shape;
    shape.n = int(stages.size());
    shape.dir = fig.layout.rtl ? -1 : 1;
    shape.cx = fig.layout.width / 2;
    const double size = shape.n > 5 ? 21 : 23;
    const double wrap = shape.n > 4 ? 140 : 170;
    std::vector<std::shared_ptr<const BoardText>> painters;
    double maxW = 0;
    double maxH = 0;
    for (const QString &stage : stages) {
        painters.push_back(fig.tp(stage, WbFonts::body(stage, size, Fig::ink()), wrap, BoardText::Align::center));
        shape.widths.push_back(std::max(84.0, painters.back()->width() + 30));
        shape.heights.push_back(painters.back()->height() + 18);
        maxW = std::max(maxW, shape.widths.back());
        maxH = std::max(maxH, shape.heights.back());
    }
    // The horizontal radius leaves room for half of the widest box at either side and 4 beyond it:
    // a width of 600 and a widest box of 150 give 221. The vertical radius is then 154.7, or more
    // if the boxes are tall.
    shape.rx = std::max(60.0, (w - maxW) / 2 - 4);
    shape.ry = std::max(1.1 * maxH, std::min(0.7 * shape.rx, 170.0));
    // Only the height grows, as the width is already used up. The test can use a centre of 0
    // because moving all boxes together does not change their gaps. The loop ends after its last
    // pass even if boxes are still close.
    for (int pass = 0; pass < kMaxSpreads && anyTooClose(shape.rects(0)); ++pass)
        shape.ry += 12;

    // Half the tallest box and 4 more fit above the top stage; the same amount is added below the
    // ellipse at the end.
    const double cy = fig.y() + shape.ry + maxH / 2 + 4;
    const std::vector<QRectF> boxes = shape.rects(cy);
    for (int i = 0; i < shape.n; ++i) {
        const QRectF &box = boxes[size_t(i)];
        const int seed = fig.nextSeed();
        fig.strokeParts({ { { fgRoundRect(seed, box.left(), box.top(), box.width(), box.height(), 1, 14) }, colour, 2.4,
            fgAlpha(colour, 0.07) } });
        const BoardText &text = *painters[size_t(i)];
        fig.text(painters[size_t(i)], box.center().x() - text.width() / 2, box.center().y() - text.height() / 2);

        // The remainder joins the last stage back to the first.
        const QRectF &next = boxes[size_t((i + 1) % shape.n)];
        Polyline arc;
        // Samples 61 points from this stage to the next and drops those in or near either box. The
        // margin is wider at the next box, so the arrow's tip stops a little short of it.
        for (int k = 0; k <= 60; ++k) {
            const double a = shape.angle(i + k / 60.0);
            const QPointF p(shape.cx + shape.rx * std::cos(a), cy + shape.ry * std::sin(a));
            if (!inRect(p, box, 7) && !inRect(p, next, 10))
                arc.push_back(p);
        }
        // Skips arrows too short to read, and makes sure there is a point before the tip to take
        // the direction from.
        if (arc.size() < 3 || fgPolyLength(arc) <= 16)
            continue;
        const int arcSeed = fig.nextSeed();
        const QPointF tip = arc.back();
        // u is the unit direction of the last step and p is perpendicular to it. The two barbs end
        // 10 behind the tip and 6 to either side. Dividing by 1 when the length is 0 avoids a
        // division by zero.
        QPointF u = tip - arc[arc.size() - 2];
        const double len = std::hypot(u.x(), u.y());
        u /= len > 0 ? len : 1;
        const QPointF p(u.y(), -u.x());
        fig.strokeParts({ { { fgWobble(arc, arcSeed, 0.7, 8), { tip - 10 * u - 6 * p, tip, tip - 10 * u + 6 * p } },
            Fig::ink(), 2 } });
    }
    if (!middle.isEmpty()) {
        // The text wraps at 1.1 times the horizontal radius, a little over half the ellipse's
        // width, but not below 90.
        const auto painter = fig.tp(
            middle, WbFonts::hand(middle, 26, colour), std::max(90.0, 1.1 * shape.rx), BoardText::Align::center);
        fig.text(painter, shape.cx - painter->width() / 2, cy - painter->height() / 2);
    }
    fig.y() = cy + shape.ry + maxH / 2 + 4;
}

} // namespace ivra::whiteboard::figures
