#pragma once

#include "board_text.h"
#include "ink_item.h"
#include "wb_palette.h"

#include <whiteboard/api/lesson.h>
#include <whiteboard/engine/figures/fig.h>

#include <QPainterPath>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ivra::whiteboard {

class BoardLayout;
struct DoodlePart;
struct GraphFrame; // the graph plotter's frame; the layout only keeps and restores it

// Where the figure and formula engine plugs in. Without it every figure falls back to its
// caption and every formula to its text, as when drawing them fails.
struct FigureEngine {
    // Draws a figure of the kind (graph, chart, venn, ...) from the block's whole map; false for a
    // kind it has no figure for; may throw.
    std::function<bool(Fig &fig, const QString &kind, const ValueMap &fields)> drawFigure;
    // Typesets one formula centred on the board and moves the cursor below it; may throw.
    std::function<void(Fig &fig, const QString &tex, const QColor &color)> mathBlock;
};

// A board being filled with timed ink, one column written from the top down. Every block of
// a step is laid out at the cursor y and leaves it below itself; every hand-drawn shape takes
// the next seed, so the same lessons always give the same board.
class BoardLayout {
public:
    BoardLayout(double width, bool rtl, WbPalette palette, FigureEngine figures = {});

    void addStep(int index, const LessonStep &step);
    // The wavy rule between two lessons, filed as the first item of that lesson's first step.
    void addSeparator(int index);
    // Spreads the step's items over its narration.
    void schedule(int index, std::chrono::milliseconds narration);
    // The board height that shows every step up to and including this one.
    [[nodiscard]] double heightUpTo(int index) const;
    [[nodiscard]] const std::vector<InkItemPtr> &itemsOf(int index) const;

    // Shared by the block layouts and the figure functions.
    int nextSeed();
    [[nodiscard]] std::shared_ptr<const BoardText> tp(const QString &text, const WbTextStyle &style,
        BoardText::Align align = BoardText::Align::start, std::optional<double> maxW = std::nullopt) const;
    [[nodiscard]] std::shared_ptr<StrokeInk> stroke(
        int step, QPainterPath path, const QColor &color, double w = 2.3) const;
    void add(InkItemPtr item);
    // A text item at (x, top); on a right-to-left board a start-aligned text stands against the
    // right margin.
    void addText(int step, std::shared_ptr<const BoardText> text, double top);
    [[nodiscard]] double startX(double textWidth, double margin = 36) const;

    // Unique to this layout in the process, so what is kept from its ink is never taken for
    // another's.
    const std::uint64_t id;
    double width;
    bool rtl;
    WbPalette palette;
    std::vector<InkItemPtr> items;
    std::map<int, std::vector<InkItemPtr>> stepItems;
    double y = 40;
    int seed = 7;
    std::shared_ptr<GraphFrame> lastGraph;
    QStringList workKeys;
    int workStep = -9;
    std::map<int, double> bottoms;

private:
    struct FigureState {
        double y;
        std::shared_ptr<GraphFrame> lastGraph;
        QStringList workKeys;
        int workStep;
    };

    void block(int step, const BoardBlock &block);
    void divider(int step);
    void figure(int step, const FigureBlock &block);
    [[nodiscard]] bool figureInBounds(size_t i0, double y0) const;
    [[nodiscard]] FigureState figureState() const;
    void takeBack(size_t i0, const FigureState &state);

    void title(int step, const TitleBlock &block);
    void heading(int step, const HeadingBlock &block);
    void text(int step, const TextBlock &block);
    void bullets(int step, const BulletsBlock &block);
    void keyBox(int step, const KeyBoxBlock &block);
    void equation(int step, const EquationBlock &block);
    [[nodiscard]] bool typeset(int step, const EquationBlock &block);
    void correction(int step, const CorrectionBlock &block);
    void annotate(int step, const AnnotateBlock &block);

    void table(int step, const TableBlock &block);
    void flowV(int step, const QStringList &nodes, const QColor &color);
    void flowH(int step, const FlowBlock &block);

    void doodles(int step, const DoodlesBlock &block);
    QRectF doodle(int step, const QString &icon, QPointF topLeft, const QColor &color, double size);
    QRectF doodleParts(int step, const std::vector<DoodlePart> &parts, QPointF topLeft, double size);

    FigureEngine m_figures;
};

} // namespace ivra::whiteboard
