// Doodle blocks: library icons in centred rows, each with an optional label underneath.
#include "board_layout.h"

#include "doodles.h"
#include "rough.h"
#include "wb_script.h"

#include <QTransform>

#include <algorithm>

namespace ivra::whiteboard {

namespace {

// Also the least width of a cell; a wider label widens its cell.
constexpr double kIconSize = 92;
constexpr double kCellGap = 36;

// toUcs4 joins surrogate pairs, so an emoji is tested as one code point. One code point above
// 0x2000 is enough; Latin and Arabic letters lie below it.
bool hasSymbol(const QString &name)
{
    const auto codePoints = name.toUcs4();
    return std::any_of(codePoints.begin(), codePoints.end(), [](char32_t cp) { return cp > 0x2000; });
}

// item points into the block's own list, so a Placed must not outlive the block. label is null for
// an item without label text.
struct Placed {
    const DoodleItem *item;
    std::shared_ptr<const BoardText> label;
    double cell;
};

} // namespace

// Maps the parts from their 100-unit box into the square and adds them as a single item, so they
// are traced one after another. The returned rectangle is the nominal square, not the bounds of
// the ink.
QRectF BoardLayout::doodleParts(int step, const std::vector<DoodlePart> &parts, QPointF topLeft, double size)
{
    const int base = nextSeed();
    QTransform toBoard;
    // Points are scaled first and then moved: at size 92 the box's centre (50, 50) lands 46 right
    // of and below topLeft.
    toBoard.translate(topLeft.x(), topLeft.y());
    toBoard.scale(size / 100, size / 100);
    std::vector<StrokePart> strokes;
    strokes.reserve(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const DoodlePart &part = parts[i];
        // Each part gets its own seed from the shared base. The line width is not scaled with the
        // icon, so small and large icons keep the same pen weight.
        strokes.push_back({ Rough::wobble(toBoard.map(part.path), 0.7, base + int(i), 0.04, 6),
            part.color.value_or(palette.ink), 2.1 * part.width, part.fill, part.stroke });
    }
    add(std::make_shared<StrokeInk>(step, std::move(strokes)));
    return { topLeft, QSizeF(size, size) };
}

// A library icon uses its own colours and ignores color, which only tints the fallback star.
QRectF BoardLayout::doodle(int step, const QString &icon, QPointF topLeft, const QColor &color, double size)
{
    const QRectF square(topLeft, QSizeF(size, size));
    if (const auto parts = Doodles::build(icon))
        return doodleParts(step, *parts, topLeft, size);
    if (!hasSymbol(icon))
        return doodleParts(step, Doodles::fallbackStar(color), topLeft, size);
    // Emoji and symbols are written as they are.
    const auto text = BoardText::make(icon, WbFonts::ui(0.78 * size, palette.ink), Qt::LeftToRight, 10 * size);
    add(std::make_shared<TextInk>(step, text, square.center() - QPointF(text->width() / 2, text->height() / 2)));
    return square;
}

// Works in two passes, because a row can only be centred once the widths of all its cells are
// known. y enters as the top of the first row and leaves as the bottom of the last.
void BoardLayout::doodles(int step, const DoodlesBlock &block)
{
    if (block.items.empty())
        return;
    std::vector<Placed> placed;
    for (const DoodleItem &item : block.items) {
        std::shared_ptr<const BoardText> label;
        if (!item.label.isEmpty()) {
            const QColor color = palette.of(item.color);
            const WbTextStyle style = item.color == InkColor::ink ? WbFonts::body(item.label, 23, color)
                                                                  : WbFonts::hand(item.label, 23, color);
            label = BoardText::make(item.label, style, directionOf(item.label), 180, BoardText::Align::center);
        }
        placed.push_back({ &item, label, std::max(kIconSize, label ? label->width() : 0.0) });
    }

    const double available = width - 72;
    for (size_t first = 0; first < placed.size();) {
        // A row takes the next item whatever its width, then whatever still fits.
        size_t last = first + 1;
        // With 400 available, three cells of 92 take 92 * 3 + 36 * 2 = 348; a fourth would need
        // 476 and starts the next row.
        double rowWidth = placed[first].cell;
        while (last < placed.size() && rowWidth + kCellGap + placed[last].cell <= available)
            rowWidth += kCellGap + placed[last++].cell;

        // Stays at -1 when no item in the row has a label, and the row is then just the icon's
        // height.
        double tallestLabel = -1;
        // x runs from the leading side and is mirrored per cell on a right-to-left board. Moving
        // first up to last also sets the start of the next row.
        for (double x = (width - rowWidth) / 2; first < last; ++first) {
            const Placed &p = placed[first];
            const double cellLeft = rtl ? width - x - p.cell : x;
            const QPointF square(cellLeft + (p.cell - kIconSize) / 2, y);
            doodle(step, p.item->icon, square, palette.of(p.item->color), kIconSize);
            if (p.label) {
                const QPointF at(cellLeft + p.cell / 2 - p.label->width() / 2, y + kIconSize + 6);
                add(std::make_shared<TextInk>(step, p.label, at));
                tallestLabel = std::max(tallestLabel, p.label->height());
            }
            x += p.cell + kCellGap;
        }
        // The 98 is the icon's 92 plus the 6 above the label, so it has to change with either of
        // them.
        const double rowHeight = tallestLabel < 0 ? kIconSize : std::max(kIconSize, 98 + tallestLabel);
        y += rowHeight + 14;
    }
    // Takes back the gap added after the last row.
    y -= 14;
}

} // namespace ivra::whiteboard
