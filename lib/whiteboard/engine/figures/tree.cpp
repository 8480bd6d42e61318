// Trees: boxed nodes in rows (top-down) or labels in columns with probabilities on the edges
// and outcomes after the leaves (sideways).
#include "field_readers.h"
#include "fig_geometry.h"
#include "figure_helpers.h"
#include "figure_kinds.h"

#include <whiteboard/engine/render/board_layout.h>

#include <QRegularExpression>

#include <algorithm>

namespace ivra::whiteboard::figures {

namespace {

constexpr int kMaxChildren = 6;
// The root has depth 0 and nodes at depth 4 get no children, which bounds the recursion and gives
// at most five levels.
constexpr int kLastLevel = 4;

// Parsing fills the texts and children; the drawing functions fill the rest. x is relative to the
// starting edge of the box, and y, set only by the sideways layout, is relative to the top of the
// tree. painter stays null for a node that has no label to draw.
struct TreeNode {
    QString label;
    QString edge;
    QString end;
    std::vector<TreeNode> children;
    double x = 0;
    double y = 0;
    int depth = 0;
    std::shared_ptr<const BoardText> painter;
};

// Builds the subtree depth first. A string or number is a leaf with only a label, and a value of
// another type that is not a map gives nothing, which the parent skips.
std::optional<TreeNode> parseTreeNode(const Value &value, int depth)
{
    if (value.isString() || value.isNumber())
        return TreeNode { textOf(value) };
    if (!value.isMap())
        return std::nullopt;
    TreeNode node;
    // At depth 0 "text" is not accepted as a label, in line with fgTree, which reads that key as
    // the caption.
    node.label = textOf(
        depth > 0 ? fgAny(value, { "label", "text", "name", "root" }) : fgAny(value, { "label", "name", "root" }));
    node.edge = textOf(fgAny(value, { "p", "edge", "prob" }));
    node.end = textOf(fgAny(value, { "end", "result" }));
    if (depth < kLastLevel) {
        const Value childList = fgAny(value, { "children", "branches", "nodes" });
        const ValueList &children = fgList(childList);
        for (size_t i = 0; i < std::min(children.size(), size_t(kMaxChildren)); ++i) {
            if (auto child = parseTreeNode(children[i], depth + 1))
                node.children.push_back(std::move(*child));
        }
    }
    return node;
}

// Lists parents before their children. The pointers lead into the children vectors, so the tree
// must not be moved or have nodes added or removed while the list is in use.
void treeCollect(TreeNode &node, std::vector<TreeNode *> &out)
{
    out.push_back(&node);
    for (TreeNode &child : node.children)
        treeCollect(child, out);
}

// Counts edges, not nodes: a lone node gives 0, a root with plain leaves gives 1.
int treeDepth(const TreeNode &node)
{
    int deepest = 0;
    for (const TreeNode &child : node.children)
        deepest = std::max(deepest, 1 + treeDepth(child));
    return deepest;
}

// A node without children counts as one leaf, so the result is at least 1 and can be divided by.
int treeLeaves(const TreeNode &node)
{
    if (node.children.empty())
        return 1;
    int n = 0;
    for (const TreeNode &child : node.children)
        n += treeLeaves(child);
    return n;
}

// Looks only at edges below the node, since the text on the root's own edge has no line to sit on.
bool treeHasProb(const TreeNode &node)
{
    return std::any_of(node.children.begin(), node.children.end(),
        [](const TreeNode &c) { return !c.edge.isEmpty() || treeHasProb(c); });
}

// Without a direction, a single edge label anywhere is enough to choose the sideways layout. A
// given direction is searched for any of the words, so "left to right" matches and "down" does
// not. "left" does not mirror the tree; only the board's rtl setting does.
bool sideways(const Value &direction, const TreeNode &root)
{
    if (direction.isNull())
        return treeHasProb(root);
    static const QRegularExpression words(QStringLiteral("right|side|horizontal|left"));
    return words.match(textOf(direction).toLower()).hasMatch();
}

// Lets both layouts compute in distances from the starting edge and mirrors them for right-to-left
// boards in one place.
struct TreeFrame {
    Fig &fig;
    FigBox box;
    QColor colour;

    [[nodiscard]] double x(double relative) const
    {
        return fig.layout.rtl ? box.right() - relative : box.left + relative;
    }
    // Text is placed by its left edge, so mirroring must also take off its width: with the right
    // edge at 700, a distance of 100 and a width of 50, the text starts at 550 and ends at 600.
    [[nodiscard]] double textX(double relative, double width) const
    {
        return fig.layout.rtl ? box.right() - relative - width : box.left + relative;
    }
    void edge(QPointF a, QPointF b, const QColor &colour, double width) const
    {
        const int seed = fig.nextSeed();
        fig.strokeParts({ { { fgWobble({ a, b }, seed, 0.7, 14) }, colour, width } });
    }
};

// Places every node first and draws afterwards, because an edge needs the final position of the
// child as well as the parent.
void drawSideways(const TreeFrame &f, TreeNode &root, const std::vector<TreeNode *> &all, int leaves, int depth)
{
    Fig &fig = f.fig;
    // Room kept free after the leaves for the widest outcome. It is measured with the same font
    // size as the drawing below, and the two must stay equal for the outcomes to fit.
    double endW = 0;
    for (const TreeNode *n : all) {
        if (n->children.empty() && !n->end.isEmpty())
            endW = std::max(endW, fig.tp(n->end, WbFonts::body(n->end, 21, Fig::ink()))->width() + 14);
    }
    std::shared_ptr<const BoardText> rootPainter;
    if (!root.label.isEmpty())
        rootPainter
            = fig.tp(root.label, WbFonts::body(root.label, 23, Fig::ink(), true), 110, BoardText::Align::center);
    const double rootW = rootPainter ? rootPainter->width() + 14 : 10;
    // Shares what is left after the root and the outcomes among the levels. A box of 600 with
    // rootW 60, endW 52 and depth 2 gives (600 - 60 - 52 - 8) / 2 = 240 per column; the floor of
    // 50 can make the tree wider than the box.
    const double colW = std::max(50.0, (f.box.width - rootW - endW - 8) / depth);
    // Aims at a total height of 330 within limits: 4 leaves get 52 each, 8 get 41.25, and 12 get
    // 34 and so run taller.
    const double rowH = std::max(34.0, std::min(52.0, 330.0 / leaves));
    int placed = 0;
    // Leaves take the next free row in order, and a parent is centred only after its children have
    // their y: leaves at rows 0.5 and 1.5 put it at 1. The lambda receives itself as an argument
    // in order to recurse.
    const auto place = [&](auto &self, TreeNode &node, int d) -> double {
        node.painter = d == 0 ? rootPainter
                              : fig.tp(node.label, WbFonts::body(node.label, 23, Fig::ink()),
                                  std::max(40.0, 0.42 * colW), BoardText::Align::center);
        if (node.children.empty()) {
            node.y = (placed++ + 0.5) * rowH;
        } else {
            for (TreeNode &child : node.children)
                self(self, child, d + 1);
            node.y = (node.children.front().y + node.children.back().y) / 2;
        }
        // Labels end 4 before the end of their column, so each level lines up on the side its
        // edges leave from. The root is fixed at 0, and its painter, which may be null, is not
        // read here.
        node.x = d == 0 ? 0 : rootW + colW * d - node.painter->width() - 4;
        node.depth = d;
        return node.y;
    };
    place(place, root, 0);

    const double top = fig.y() + 6;
    for (const TreeNode *n : all) {
        const double width = n->painter ? n->painter->width() : 0;
        if (n->painter)
            fig.text(n->painter, f.textX(n->x, width), top + n->y - n->painter->height() / 2);
        for (const TreeNode &c : n->children) {
            const QPointF a(f.x(n->x + width + (n->painter ? 8 : 0)), top + n->y);
            const QPointF b(f.x(c.x - 8), top + c.y);
            f.edge(a, b, f.colour, 2.2);
            if (c.edge.isEmpty())
                continue;
            const auto label = fig.tp(c.edge, WbFonts::body(c.edge, 20, f.colour));
            const QPointF mid = (a + b) / 2;
            // The label goes above an edge that rises or stays level and below one that falls,
            // which keeps the labels of diverging branches apart. The 0.5 absorbs rounding when a
            // child sits level with its parent.
            const double y = c.y <= n->y + 0.5 ? mid.y() - 1 - label->height() : mid.y() + 3;
            fig.text(label, mid.x() - label->width() / 2, y);
        }
        if (n->children.empty() && !n->end.isEmpty()) {
            const auto label = fig.tp(n->end, WbFonts::body(n->end, 21, Fig::ink(0.8)));
            fig.text(label, f.textX(n->x + width + 12, label->width()), top + n->y - label->height() / 2);
        }
    }
    fig.y() = top + leaves * rowH + 2;
}

// Gives each leaf an equal slot across the box and centres parents over their children. All row
// positions depend on the tallest label, so drawing waits until every node is measured.
void drawTopDown(const TreeFrame &f, TreeNode &root, const std::vector<TreeNode *> &all, int leaves, int depth)
{
    Fig &fig = f.fig;
    const double slotW = f.box.width / leaves;
    // Narrow slots get smaller type: a box of 600 gives 23 for 4 leaves (150 each), 20 for 6 (100
    // each) and 18 for 8 (75 each).
    const double s = slotW < 80 ? 18 : slotW < 110 ? 20 : 23;
    int placed = 0;
    double maxH = 0;
    const auto place = [&](auto &self, TreeNode &node, int d) -> double {
        if (!node.label.isEmpty()) {
            // A label may spread over the slots of all leaves below it, up to 190: two leaves with
            // slots of 75 allow 150 - 14 = 136.
            const double maxW = std::max(44.0, std::min(treeLeaves(node) * slotW, 190.0) - 14);
            node.painter = fig.tp(node.label, WbFonts::body(node.label, d == 0 ? s + 2 : s, Fig::ink(), d == 0), maxW,
                BoardText::Align::center);
            maxH = std::max(maxH, node.painter->height() + 14);
        }
        if (node.children.empty()) {
            node.x = (placed++ + 0.5) * slotW;
        } else {
            for (TreeNode &child : node.children)
                self(self, child, d + 1);
            node.x = (node.children.front().x + node.children.back().x) / 2;
        }
        node.depth = d;
        return node.x;
    };
    place(place, root, 0);

    // Every level uses the height of the tallest label plus a gap of 46 for the edges, so nodes of
    // equal depth share one top line.
    const double levelH = maxH + 46;
    const double top = fig.y() + 4;
    const auto boxTop = [&](const TreeNode &n) { return top + n.depth * levelH; };
    for (const TreeNode *n : all) {
        const double cx = f.x(n->x);
        const double cy = boxTop(*n);
        // Stays 0 for a node without a label, whose edges then leave from the top of its row.
        double boxH = 0;
        if (n->painter) {
            const double boxW = n->painter->width() + 22;
            boxH = n->painter->height() + 12;
            const int seed = fig.nextSeed();
            const Polyline outline = fgRoundRect(seed, cx - boxW / 2, cy, boxW, boxH, 0.9, 11);
            if (n == &root)
                fig.strokeParts({ { { outline }, f.colour, 2.6, fgAlpha(f.colour, 0.1) } });
            else
                fig.strokeParts({ { { outline }, Fig::ink(0.8), 2 } });
            fig.text(n->painter, cx - n->painter->width() / 2, cy + 6);
        }
        for (const TreeNode &c : n->children) {
            const QPointF a(cx, cy + boxH + 3);
            const QPointF b(f.x(c.x), boxTop(c) - 3);
            f.edge(a, b, Fig::ink(0.8), 1.9);
            if (c.edge.isEmpty())
                continue;
            const auto label = fig.tp(c.edge, WbFonts::body(c.edge, 19, f.colour));
            const QPointF mid = (a + b) / 2;
            // Puts the label on the outer side of the slanting edge. The test uses mirrored
            // coordinates, so it needs no case for right-to-left boards.
            fig.text(label, b.x() >= a.x() ? mid.x() + 6 : mid.x() - 6 - label->width(), mid.y() - label->height() / 2);
        }
    }
    // The last level has no edges below it, so only its box height is added.
    fig.y() = top + depth * levelH + maxH;
}

} // namespace

void fgTree(Fig &fig, const Value &params)
{
    const QString caption = textOf(fgAny(params, { "text", "caption" }));
    // Wraps the parameters in a map shaped like any other node, so the root passes through the
    // same parser and the same limits on children and depth.
    auto root = parseTreeNode(Value(ValueMap { { "label", textOf(fgAny(params, { "root", "title" })) },
                                  { "children", fgAny(params, { "children", "branches", "nodes" }) } }),
        0);
    if (!root || root->children.empty()) {
        fig.caption(caption, 4);
        return;
    }
    const TreeFrame frame { fig, fgBox(fig, 600), fgRoleColor(fig, parseInkColor(params["color"], InkColor::brand)) };
    const int leaves = treeLeaves(*root);
    const int depth = std::max(1, treeDepth(*root));
    // Points into root, which keeps its place until drawing has ended.
    std::vector<TreeNode *> all;
    treeCollect(*root, all);
    if (sideways(params["direction"], *root))
        drawSideways(frame, *root, all, leaves, depth);
    else
        drawTopDown(frame, *root, all, leaves, depth);
    fig.caption(caption, 4);
}

} // namespace ivra::whiteboard::figures
