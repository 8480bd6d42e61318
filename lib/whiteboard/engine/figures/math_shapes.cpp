// Formula boxes drawn as strokes: big operators, stretchy delimiters, accents, matrices and
// arrows.
#include "math_layout.h"

#include "fig.h"
#include "fig_geometry.h"

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard {

using figures::fgLine;
using figures::fgWobble;

namespace {

double sw2Of(double s)
{
    return std::max(1.9, 0.065 * s);
}

double sw3Of(double s)
{
    return std::max(1.6, 0.055 * s);
}

// The strokes move into a shared immutable vector, so copying an op, as accent() does with all ops
// of its body, shares the points instead of duplicating them.
MOp strokesOp(std::vector<MLine> lines, double width)
{
    return MOp { 0, 0, std::nullopt, 0, std::make_shared<const std::vector<MLine>>(std::move(lines)), width };
}

} // namespace

// Coordinates have the baseline at y = 0 and grow downwards, so tops are negative and the box's
// ascent is the negated top. "lim" is plain text, "int" and "sum" have their own strokes, and any
// other operator gets the product shape.
MBox MathLayout::op(const MNode &node, double s, double u)
{
    if (node.op == u"lim")
        return textBox(QStringLiteral("lim"), s);
    std::vector<MLine> lines;
    if (node.op == u"int") {
        const double top = -1.08 * u;
        const double bottom = 0.46 * u;
        MLine points;
        // The integral is one polyline in three runs: top hook, stem, bottom hook. This hook runs
        // over the top from right to left and ends at a = pi, which is x = 0.33u, y = top + 0.1u,
        // exactly where the stem starts.
        for (int i = 0; i <= 6; ++i) {
            const double a = (0.95 * i / 6 + 0.05) * M_PI;
            points.emplace_back(0.42 * u + 0.09 * u * std::cos(a), top + 0.1 * u - 0.1 * u * std::sin(a));
        }
        // Only the inner points are added, since t = 0 and t = 1 are the end of the top hook and
        // the start of the bottom one. At t = 1 the stem would be at 0.33u - 0.14u = 0.19u, which
        // equals 0.1u + 0.09u * cos(0) below.
        for (int i = 1; i <= 7; ++i) {
            const double t = i / 8.0;
            points.emplace_back(0.33 * u - 0.14 * u * t, top + 0.1 * u + (bottom - top - 0.2 * u) * t);
        }
        for (int i = 0; i <= 6; ++i) {
            const double a = 0.95 * M_PI * i / 6;
            points.emplace_back(0.1 * u + 0.09 * u * std::cos(a), bottom - 0.1 * u + 0.1 * u * std::sin(a));
        }
        lines.push_back(wobble(points, 0.25, 6));
        MBox box { 0.54 * u, 1.08 * u, 0.46 * u, {} };
        box.ops.push_back(strokesOp(std::move(lines), sw2Of(s)));
        return box;
    }
    const double W = 0.84 * u;
    const double top = -0.92 * u;
    const double bottom = 0.3 * u;
    if (node.op == u"sum") {
        // Seven corners make six separate strokes: from the top right serif along the top to the
        // left, in to the middle point at 0.46u, back out to the bottom left and along to the
        // lower serif.
        const QPointF p[] { { W - 0.04 * u, top + 0.12 * u }, { W - 0.06 * u, top }, { 0.06 * u, top },
            { 0.46 * u, (top + bottom) / 2 }, { 0.04 * u, bottom }, { W - 0.04 * u, bottom },
            { W - 0.02 * u, bottom - 0.13 * u } };
        for (int i = 0; i < 6; ++i)
            lines.push_back(line(p[i], p[i + 1], 0.4));
    } else {
        lines.push_back(line({ 0, top }, { W, top }, 0.4));
        lines.push_back(line({ 0.18 * u, top }, { 0.18 * u, bottom }, 0.4));
        lines.push_back(line({ W - 0.18 * u, top }, { W - 0.18 * u, bottom }, 0.4));
    }
    MBox box { W, 0.92 * u, 0.3 * u, {} };
    box.ops.push_back(strokesOp(std::move(lines), sw2Of(s)));
    return box;
}

// The body is laid out first because its height picks the method. Up to 1.25u (50 for u = 40) the
// delimiters are text glyphs; anything taller gets strokes stretched by fence().
MBox MathLayout::delim(const MNode &node, double s, double u)
{
    const MBox body = layout(node.body, s);
    if (body.asc + body.desc > 1.25 * u)
        return fence(body, node.left, node.right, s);
    const auto side = [this, s](const QString &d) {
        // A "." stands for an absent delimiter, as in fence().
        if (d == u".")
            return MBox::empty();
        return textBox(d == u"<" ? QStringLiteral("⟨") : d == u">" ? QStringLiteral("⟩") : d, s);
    };
    const MBox left = side(node.left);
    const MBox right = side(node.right);
    // The floors of 0.7u and 0.22u keep the box at a normal line height even round a very low
    // body.
    MBox box { left.w + body.w + right.w, std::max(body.asc, 0.7 * u), std::max(body.desc, 0.22 * u), {} };
    box.place(left, 0, 0);
    box.place(body, left.w, 0);
    box.place(right, left.w + body.w, 0);
    return box;
}

// Surrounds a laid-out body with marks reaching 0.08u past it at both ends, while the box claims
// 0.1u. Each drawn mark takes a slot of width m; a "." takes none. The unit u is derived from s
// here, not passed in by the caller.
MBox MathLayout::fence(const MBox &body, const QString &left, const QString &right, double s)
{
    const double u = 1.08 * s;
    const double top = -(body.asc + 0.08 * u);
    const double bottom = body.desc + 0.08 * u;
    const double m = 0.3 * u;
    const double sw1 = std::max(1.8, 0.06 * s);
    MBox box { 0, body.asc + 0.1 * u, body.desc + 0.1 * u, {} };
    double x = 0;
    if (left != u".") {
        box.ops.push_back(strokesOp(mark(left, 0, 1, m, top, bottom), sw1));
        x = m;
    }
    box.place(body, x + 0.04 * u, 0);
    // The width has to be set before the right mark, which uses it as the left edge of its slot.
    // With s such that u = 40 and a body 100 wide, m is 12, the body starts at 13.6, the right
    // slot at 115.2, and the final width is 127.2.
    box.w = x + body.w + 0.08 * u;
    if (right != u".") {
        box.ops.push_back(strokesOp(mark(right, box.w, -1, m, top, bottom), sw1));
        box.w += m;
    }
    return box;
}

// Builds one delimiter in the slot from x0 to x0 + m. The opening direction comes from dir (1 for
// the left side, -1 for the right) and not from the character, so both characters of a pair share
// a branch and are mirrored.
std::vector<MLine> MathLayout::mark(const QString &d, double x0, double dir, double m, double top, double bottom)
{
    // c is the x of the open ends, a quarter slot from the side that faces the body.
    const double c = dir > 0 ? x0 + 0.75 * m : x0 + 0.25 * m;
    if (d == u"(" || d == u")") {
        MLine points;
        for (int i = 0; i <= 12; ++i) {
            const double t = i / 12.0;
            // The sine is 0 at both ends and 1 in the middle, so a left parenthesis starts at
            // 0.75m, bulges out to 0.2m and returns.
            points.emplace_back(c - dir * 0.55 * m * std::sin(M_PI * t), top + (bottom - top) * t);
        }
        return { wobble(points, 0.3, 8) };
    }
    if (d == u"[" || d == u"]") {
        const double back = c - 0.5 * dir * m;
        return { { { c, top }, { back, top }, { back, bottom }, { c, bottom } } };
    }
    if (d == u"|")
        return { line({ x0 + m / 2, top }, { x0 + m / 2, bottom }, 0.3) };
    if (d == u"{" || d == u"}") {
        const double H = bottom - top;
        const double h = (top + bottom) / 2;
        MLine points;
        for (int i = 0; i <= 24; ++i) {
            const double y = top + H * i / 24;
            // A bell curve that is 1 at d = 0 and fades within a fraction k of the height. One
            // bump pushes the middle out to the tip, two pull the ends inwards: a left brace has
            // its ends near 0.73m and its tip near 0.07m. H is a divisor, so bottom must lie below
            // top.
            const auto bump = [H](double d, double k) { return std::exp(-std::pow(d / (k * H), 2)); };
            points.emplace_back(c - 0.32 * dir * m - 0.36 * dir * m * bump(y - h, 0.09)
                    + 0.3 * dir * m * (bump(y - top, 0.08) + bump(y - bottom, 0.08)),
                y);
        }
        return { points };
    }
    // Angle brackets: two straight strokes meeting at the middle, pointing outwards.
    if (d == u"<" || d == u">") {
        const double tip = dir > 0 ? x0 + 0.15 * m : x0 + 0.85 * m;
        const double open = dir > 0 ? x0 + 0.85 * m : x0 + 0.15 * m;
        return { { { open, top }, { tip, (top + bottom) / 2 }, { open, bottom } } };
    }
    // An unknown delimiter yields no strokes, yet fence() still reserves its slot.
    return {};
}

// The body's ops are copied unshifted and the accent is added over them, so the baseline and width
// stay those of the body. Names other than "underline", "vec" and "hat" give a plain bar above.
MBox MathLayout::accent(const MNode &node, double s, double u)
{
    const MBox body = layout(node.body, s);
    const double y = -(body.asc + 0.1 * u);
    const double w = body.w;
    MBox box { w, body.asc + 0.22 * u, body.desc, body.ops };
    std::vector<MLine> lines;
    if (node.accent == u"underline") {
        const double under = body.desc + 0.06 * u;
        lines.push_back(line({ 0, under }, { w, under }, 0.4));
        // An underline needs no room above, so the ascent raised for the other accents is put back
        // and the descent grows instead.
        box.asc = body.asc;
        box.desc += 0.12 * u;
    } else if (node.accent == u"vec") {
        lines.push_back(line({ 0, y }, { w, y }, 0.35));
        lines.push_back({ { w - 0.16 * u, y - 0.1 * u }, { w, y }, { w - 0.16 * u, y + 0.1 * u } });
    } else if (node.accent == u"hat") {
        lines.push_back(
            { { w / 2 - 0.16 * u, y + 0.06 * u }, { w / 2, y - 0.08 * u }, { w / 2 + 0.16 * u, y + 0.06 * u } });
    } else {
        lines.push_back(line({ 0, y }, { w, y }, 0.35));
    }
    box.ops.push_back(strokesOp(std::move(lines), sw3Of(s)));
    return box;
}

// Two passes: the first lays out the cells and collects row heights and column widths, the second
// places them, since no cell position is known until its whole column is measured. Rows may be
// shorter than the widest one; their missing cells stay blank.
MBox MathLayout::matrix(const MNode &node, double s, double u)
{
    size_t columns = 0;
    for (const auto &r : node.rows)
        columns = std::max(columns, r.size());
    // This also covers a matrix without rows, for which cells.size() - 1 below would wrap round.
    if (columns == 0)
        return MBox::empty();
    std::vector<std::vector<MBox>> cells;
    std::vector<double> rowAsc, rowDesc, colW(columns, 0.0);
    for (const auto &r : node.rows) {
        auto &laid = cells.emplace_back();
        double a = 0.6 * u;
        double d = 0.2 * u;
        for (size_t c = 0; c < r.size(); ++c) {
            laid.push_back(layout(r[c], 0.95 * s));
            a = std::max(a, laid.back().asc);
            d = std::max(d, laid.back().desc);
            colW[c] = std::max(colW[c], laid.back().w);
        }
        rowAsc.push_back(a);
        rowDesc.push_back(d);
    }
    const double colGap = 0.7 * u;
    const double rowGap = 0.3 * u;
    double H = rowGap * double(cells.size() - 1);
    for (size_t i = 0; i < cells.size(); ++i)
        H += rowAsc[i] + rowDesc[i];
    double width = colGap * double(columns - 1);
    for (const double w : colW)
        width += w;
    const bool leftAligned = node.env == u"cases" || node.env == u"aligned" || node.env == u"align";
    // The grid is centred 0.3u above the baseline, the height at which arrow() draws its shaft.
    // For u = 40 and two rows of minimum height, H = 32 + 32 + 12 = 76, giving an ascent of 50 and
    // a descent of 26.
    MBox box { std::max(0.0, width), H / 2 + 0.3 * u, H / 2 - 0.3 * u, {} };
    double top = -(H / 2 + 0.3 * u);
    for (size_t i = 0; i < cells.size(); ++i) {
        const double baseline = top + rowAsc[i];
        double x = 0;
        for (size_t c = 0; c < cells[i].size(); ++c) {
            const MBox &cell = cells[i][c];
            box.place(cell, leftAligned ? x : x + (colW[c] - cell.w) / 2, baseline);
            x += colW[c] + colGap;
        }
        top = baseline + rowDesc[i] + rowGap;
    }
    if (node.env == u"pmatrix")
        return fence(box, QStringLiteral("("), QStringLiteral(")"), s);
    if (node.env == u"bmatrix")
        return fence(box, QStringLiteral("["), QStringLiteral("]"), s);
    if (node.env == u"vmatrix")
        return fence(box, QStringLiteral("|"), QStringLiteral("|"), s);
    // "cases" has a brace on the left only. Environments not listed here return the bare grid.
    if (node.env == u"cases")
        return fence(box, QStringLiteral("{"), QStringLiteral("."), s);
    return box;
}

// The code in node.arrow picks shaft and heads: 2 and 4 have a double shaft, 3 and 4 have heads at
// both ends, -1 has only the left head, and other values give a single shaft with a right head.
MBox MathLayout::arrow(const MNode &node, double s, double u)
{
    const double W = 1.05 * u;
    const double y = -0.3 * u;
    std::vector<MLine> lines;
    if (node.arrow == 2 || node.arrow == 4) {
        lines.push_back(line({ 0.06 * u, y - 0.07 * u }, { W - 0.14 * u, y - 0.07 * u }, 0.4));
        lines.push_back(line({ 0.06 * u, y + 0.07 * u }, { W - 0.14 * u, y + 0.07 * u }, 0.4));
    } else {
        lines.push_back(line({ 0.04 * u, y }, { W - 0.04 * u, y }, 0.4));
    }
    const auto head = [&](double tip, double dir) {
        lines.push_back({ { tip - 0.2 * dir * u, y - 0.15 * u }, { tip, y }, { tip - 0.2 * dir * u, y + 0.15 * u } });
    };
    if (node.arrow != -1)
        head(W - 0.02 * u, 1);
    if (node.arrow == -1 || node.arrow == 3 || node.arrow == 4)
        head(0.02 * u, -1);
    MBox box { W, 0.5 * u, 0, {} };
    box.ops.push_back(strokesOp(std::move(lines), sw3Of(s)));
    return box;
}

} // namespace ivra::whiteboard
