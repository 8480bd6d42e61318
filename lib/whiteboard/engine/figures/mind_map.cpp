// Mind maps: a central topic in an ellipse, branch boxes in two columns with curved
// connectors and bulleted items.
#include "field_readers.h"
#include "fig_geometry.h"
#include "figure_helpers.h"
#include "figure_kinds.h"

#include <whiteboard/engine/render/board_layout.h>

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard::figures {

namespace {

// The cap counts entries looked at, so an entry that branchOf() rejects still uses up one of the
// eight places.
constexpr int kMaxBranches = 8;
constexpr int kMaxBranchItems = 4;

struct Branch {
    QString name;
    QStringList items;
};

// A branch after measuring. All branches are laid out before anything is drawn, because the column
// heights decide where the first box goes.
struct MmBranch {
    QColor colour;
    std::shared_ptr<const BoardText> name;
    std::vector<std::shared_ptr<const BoardText>> items;
    double boxWidth = 0;
    double height = 0;
};

// A map always gives a branch, even without a label, while a plain value with empty text gives
// none.
std::optional<Branch> branchOf(const Value &entry)
{
    if (entry.isMap()) {
        Branch b { textOf(fgAny(entry, { "label", "text" })), {} };
        for (const QString &item : fgStrs(fgAny(entry, { "items", "children" }))) {
            // Empty items are skipped before counting, so they do not use up the limit of four.
            if (!item.isEmpty() && b.items.size() < kMaxBranchItems)
                b.items << item;
        }
        return b;
    }
    const QString name = textOf(entry);
    if (name.isEmpty())
        return std::nullopt;
    return Branch { name, {} };
}

// Cubic Bézier point: t = 0 gives p0, t = 1 gives p3, and p1 and p2 only pull the curve.
QPointF cubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t)
{
    const double u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Lets a bullet sit level with the first line of an item that wraps, rather than with the middle
// of the whole block.
double firstLineHeight(const BoardText &text)
{
    const auto &lines = text.lines();
    return lines.empty() ? text.height() : lines.front().ascent + lines.front().descent;
}

} // namespace

void fgMindMap(Fig &fig, const Value &params)
{
    const QString centre = textOf(fgAny(params, { "center", "title", "text" }));
    std::vector<Branch> branches;
    const Value branchList = fgAny(params, { "branches", "items" });
    const ValueList &entries = fgList(branchList);
    for (size_t i = 0; i < std::min(entries.size(), size_t(kMaxBranches)); ++i) {
        if (auto b = branchOf(entries[i]))
            branches.push_back(std::move(*b));
    }
    if (branches.empty()) {
        fig.caption(centre, 4);
        return;
    }
    const double W = fig.layout.width;
    const FigBox box = fgBox(fig, 620);
    const QString topic = centre.isEmpty() ? QStringLiteral("?") : centre;
    const auto centrePainter = fig.tp(topic, WbFonts::body(topic, 26, Fig::ink(), true), 130, BoardText::Align::center);
    const double cw = std::max(110.0, centrePainter->width() + 44);
    const double ch = std::max(64.0, centrePainter->height() + 34);
    // Half of what the topic leaves free, less 40 for the connector: a box 620 wide and a topic
    // 110 wide give 215. The floor of 90 keeps the text widths derived from it positive.
    const double sideW = std::max(90.0, (box.width - cw) / 2 - 40);
    const size_t n = branches.size();
    // An odd branch goes to the first column, so five split into three and two.
    const size_t firstSide = (n + 1) / 2;

    std::vector<MmBranch> laid;
    for (size_t i = 0; i < n; ++i) {
        MmBranch b;
        b.colour = fgSeriesColor(fig, int(i % 5));
        b.name = fig.tp(branches[i].name, WbFonts::body(branches[i].name, 23, Fig::ink(), true), sideW - 26,
            BoardText::Align::center);
        double itemsH = 0;
        for (const QString &item : branches[i].items) {
            b.items.push_back(fig.tp(item, WbFonts::body(item, 20, Fig::ink(0.85)), std::max(1.0, sideW - 22)));
            itemsH += b.items.back()->height();
        }
        b.boxWidth = std::min(sideW, b.name->width() + 28);
        // Must match the drawing loop below: 12 for the frame's padding, 4 down to the first item,
        // the items at 0.9 of their height, and 4 spare.
        b.height = b.name->height() + 14 + 0.9 * itemsH + 6;
        laid.push_back(std::move(b));
    }
    const auto columnHeight = [&](size_t from, size_t to) {
        // Starting at -16 cancels the gap counted after the last branch: two branches of 60 give
        // -16 + 76 + 76 = 136. An empty column yields -16, which the maximum for H discards.
        double h = -16;
        for (size_t i = from; i < to; ++i)
            h += laid[i].height + 16;
        return h;
    };
    const double columns[2] = { columnHeight(0, firstSide), columnHeight(firstSide, n) };
    const double H = std::max({ ch + 20, columns[0], columns[1] });
    const double top = fig.y() + 4;
    const double cx = W / 2;
    const double cy = top + H / 2;

    const int ellipse = fig.nextSeed();
    const QColor brand = fig.layout.palette.brand;
    fig.strokeParts({ { { fgEllipse(ellipse, cx, cy, cw / 2, ch / 2, 1.1) }, brand, 3, fgAlpha(brand, 0.1) } });
    fig.text(centrePainter, cx - centrePainter->width() / 2, cy - centrePainter->height() / 2);

    for (int side = 0; side < 2; ++side) {
        // The first column is on the left, or on the right when the layout runs right to left.
        const bool onRight = (side == 1) != fig.layout.rtl;
        const size_t from = side == 0 ? 0 : firstSide;
        const size_t to = side == 0 ? firstSide : n;
        double y = top + (H - columns[side]) / 2;
        for (size_t i = from; i < to; ++i) {
            const MmBranch &b = laid[i];
            const double bh = b.name->height() + 12;
            // Boxes in the right column share their left edge and those in the left column their
            // right edge, so both line up on the side facing the topic.
            const double bx = onRight ? box.right() - sideW : box.left + sideW - b.boxWidth;
            // The connector starts 6 inside the ellipse's side and follows the branch by 18% of
            // its vertical distance: a box centred 100 below the topic is joined 18 below its
            // centre.
            const QPointF anchor(onRight ? cx + (cw / 2 - 6) : cx - (cw / 2 - 6), cy + (y + bh / 2 - cy) * 0.18);
            const QPointF end(onRight ? bx - 4 : bx + b.boxWidth + 4, y + bh / 2);
            const double mx = (anchor.x() + end.x()) / 2;
            Polyline curve;
            for (int k = 0; k <= 12; ++k)
                curve.push_back(cubic(anchor, { mx, anchor.y() }, { mx, end.y() }, end, k / 12.0));
            const int connector = fig.nextSeed();
            fig.strokeParts({ { { fgWobble(curve, connector, 0.6, 8) }, b.colour, 3 } });
            const int frame = fig.nextSeed();
            fig.strokeParts(
                { { { fgRoundRect(frame, bx, y, b.boxWidth, bh, 0.9, 14) }, b.colour, 2.4, fgAlpha(b.colour, 0.12) } });
            fig.text(b.name, bx + b.boxWidth / 2 - b.name->width() / 2, y + 6);
            double iy = y + bh + 4;
            for (const auto &item : b.items) {
                // Bullets stay on the side facing the topic; in the left column the text is
                // therefore right-aligned against them.
                const double dotX = onRight ? bx + 9 : bx + b.boxWidth - 9;
                fig.strokeParts(
                    { { { fgCircle(dotX, iy + firstLineHeight(*item) / 2, 2.6, 10) }, b.colour, 2, b.colour } });
                fig.text(item, onRight ? bx + 20 : bx + b.boxWidth - 20 - item->width(), iy);
                iy += 0.9 * item->height();
            }
            y += b.height + 16;
        }
    }
    fig.y() = top + H + 2;
}

} // namespace ivra::whiteboard::figures
