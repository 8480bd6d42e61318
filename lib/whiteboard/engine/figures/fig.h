#pragma once

#include <whiteboard/engine/render/board_text.h>
#include <whiteboard/engine/render/ink_item.h>

#include <QColor>
#include <QPointF>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace ivra::whiteboard {

class BoardLayout;

using Polyline = std::vector<QPointF>;

// One drawable piece of a figure: outlines to stroke and, optionally, an area to fill.
struct FigPart {
    std::vector<Polyline> lines;
    QColor color;
    double width = 2;
    std::optional<QColor> fill;
    std::optional<Polyline> area; // closed outline to fill; without it the lines are filled
    bool stroke = true; // false: a fill-only part
};

// A label laid out for a fade-in, placed by its top-left corner.
struct FigText {
    std::shared_ptr<const BoardText> painter;
    double x = 0;
    double y = 0;
};

// What a figure function draws through: the layout being filled and the step it draws for.
// The cursor, the item list and the seed counter are the layout's; the context keeps nothing.
struct Fig {
    BoardLayout &layout;
    int step;

    // The board's cursor; writing it moves the board's cursor.
    [[nodiscard]] double &y();
    // The width between the board's two side margins.
    [[nodiscard]] double inner() const;
    int nextSeed();

    // A text laid out as wide as its longest line, wrapped at max(1, maxWidth), in its own
    // direction.
    [[nodiscard]] std::shared_ptr<const BoardText> tp(const QString &text, const WbTextStyle &style,
        double maxWidth = std::numeric_limits<double>::infinity(),
        BoardText::Align align = BoardText::Align::start) const;
    // A text item at (x, y); dropped when the position is not usable.
    void text(std::shared_ptr<const BoardText> painter, double x, double y);
    // The board's fixed ink, at the alpha when it is below 1.
    [[nodiscard]] static QColor ink(double alpha = 1);
    // The caption centred under the figure; the cursor moves below it. Empty: nothing at all.
    void caption(const QString &text, double gap = 2);
    // One stroke item of the parts, when any part remains.
    void strokeParts(const std::vector<FigPart> &parts);
    // One fade item of the parts and texts, when any remain.
    void fade(const std::vector<FigPart> &parts, const std::vector<FigText> &texts = {});
};

} // namespace ivra::whiteboard
