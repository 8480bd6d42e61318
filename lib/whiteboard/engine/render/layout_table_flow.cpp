// Tables and flows: small hand-drawn diagrams rather than running text.
#include "board_layout.h"

#include "rough.h"
#include "wb_script.h"

#include <algorithm>
#include <numeric>

namespace ivra::whiteboard {

namespace {

// Padding for both sides together: 12 on each side of a cell's text, and likewise above and below
// it.
constexpr double kCellPadding = 24;

std::shared_ptr<const BoardText> cellText(
    const QString &text, double size, bool bold, double maxWidth, BoardText::Align align, const QColor &ink)
{
    return BoardText::make(text, WbFonts::body(text, size, ink, bold), directionOf(text), maxWidth, align);
}

double sum(const std::vector<double> &values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// Shrinks the columns in proportion to fit `space`, none below `minimum` (which fits n times
// into space): those that reach it stay there and the others share what is left.
void fitColumns(std::vector<double> &widths, double space, double minimum)
{
    // A column once pinned stays pinned, and another pass runs only if the last one pinned a
    // column, so the loop must end.
    std::vector<bool> atMinimum(widths.size(), false);
    // Each pass shares out from the natural widths. Starting from the already shrunk ones would
    // distort the proportions.
    const std::vector<double> natural = widths;
    for (bool changed = true; changed;) {
        changed = false;
        double freeNatural = 0;
        double freeSpace = space;
        for (size_t j = 0; j < widths.size(); ++j) {
            if (atMinimum[j])
                freeSpace -= minimum;
            else
                freeNatural += natural[j];
        }
        for (size_t j = 0; j < widths.size(); ++j) {
            if (atMinimum[j])
                continue;
            // Widths 300, 100 and 20 with space 210 and minimum 30 first become 150, 50 and 10.
            // The last is pinned at 30, and the next pass splits the remaining 180 into 135 and
            // 45.
            widths[j] = natural[j] / freeNatural * freeSpace;
            if (widths[j] < minimum) {
                widths[j] = minimum;
                atMinimum[j] = true;
                changed = true;
            }
        }
    }
}

} // namespace

// Texts are laid out twice: first to learn the natural column widths, then again at the fitted
// widths, which settle the wrapping and so the row heights. The grid is drawn once those are
// known, and y ends at the table's bottom edge.
void BoardLayout::table(int step, const TableBlock &block)
{
    std::vector<QStringList> rows;
    const bool hasHeader = !block.header.isEmpty();
    if (hasHeader)
        rows.push_back(block.header);
    rows.insert(rows.end(), block.rows.begin(), block.rows.end());
    if (rows.empty())
        return;
    size_t n = 0;
    for (const QStringList &row : rows)
        n = std::max(n, size_t(row.size()));
    // Rows may be shorter than the widest one; their missing cells read as empty.
    const auto cell = [&rows](size_t r, size_t j) { return j < size_t(rows[r].size()) ? rows[r][j] : QString(); };
    const auto bold = [hasHeader](size_t r) { return hasHeader && r == 0; };

    // Natural widths, then fitted to the space left between the cells' padding.
    std::vector<double> columns(n, 50);
    // No text asks for more than this before it wraps, so one long cell cannot claim the whole
    // board.
    const double widest = 0.45 * (width - 72);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t j = 0; j < n; ++j) {
            const QString text = cell(r, j);
            if (!text.isEmpty())
                columns[j] = std::max(
                    columns[j], cellText(text, 23, bold(r), widest, BoardText::Align::start, palette.ink)->width());
        }
    }
    // Room for the text alone, with 36 kept at each side and the padding of n columns taken off.
    const double space = width - 72 - kCellPadding * double(n);
    const double total = sum(columns);
    if (total > space) {
        // At width 792 five columns have a space of 600. Natural widths 300, 240, 240, 60 and 60
        // total 900 and become 200, 160, 160, 48 and 48. With padding that makes 736, still under
        // 756, so the excess of 16 is accepted.
        const std::vector<double> natural = columns;
        for (double &w : columns)
            w = std::max(48.0, w / total * space);
        // The 48-unit floor may push a many-column table past the board: then the cells shrink
        // further and their texts wrap, so the table keeps inside the side margins.
        if (sum(columns) + kCellPadding * double(n) > width - 36) {
            columns = natural;
            // The minimum is half an even share, kept between 8 and 48: twelve columns at width
            // 792 have a space of 432, a share of 36 and so a minimum of 18.
            fitColumns(columns, space, std::clamp(space / double(n) / 2, 8.0, 48.0));
        }
    }

    std::vector<double> cells(n);
    // columns holds text widths and cells adds the padding. Wrapping uses the former, the grid and
    // placement the latter.
    for (size_t j = 0; j < n; ++j)
        cells[j] = columns[j] + kCellPadding;
    const double tableWidth = sum(cells);
    const double left = (width - tableWidth) / 2;

    std::vector<std::vector<std::shared_ptr<const BoardText>>> texts(rows.size());
    std::vector<double> heights(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        // Gives a row of empty cells a height close to that of a written one.
        double tallest = 29.9;
        texts[r].resize(n);
        for (size_t j = 0; j < n; ++j) {
            const QString text = cell(r, j);
            // The entry stays null, which the placing loop below tests for.
            if (text.isEmpty())
                continue;
            texts[r][j] = cellText(text, 23, bold(r), columns[j], BoardText::Align::center, palette.ink);
            tallest = std::max(tallest, texts[r][j]->height());
        }
        heights[r] = tallest + kCellPadding;
    }
    const double tableHeight = sum(heights);

    // Column j's left edge; on a right-to-left board the first column is the rightmost.
    std::vector<double> starts(n);
    double before = 0;
    for (size_t j = 0; j < n; ++j) {
        // With left 100 and cells of 120 and 180, a right-to-left table starts its columns at 280
        // and 100.
        starts[j] = rtl ? left + tableWidth - before - cells[j] : left + before;
        before += cells[j];
    }

    const double top = y;
    RoughPoints grid;
    Rough::rect(grid, QRectF(left, top, tableWidth, tableHeight), nextSeed());
    double rowBottom = top;
    // Stops one row short, because the frame already draws the bottom edge of the last row.
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        rowBottom += heights[r];
        Rough::line(grid, { left, rowBottom }, { left + tableWidth, rowBottom }, nextSeed(), 0.8);
    }
    for (size_t j = 1; j < n; ++j) {
        // The rule between columns j - 1 and j is column j's left edge, or its right edge when the
        // columns run right to left.
        const double x = rtl ? starts[j] + cells[j] : starts[j];
        Rough::line(grid, { x, top }, { x, top + tableHeight }, nextSeed(), 0.8);
    }

    std::vector<StrokePart> parts;
    // The band is fill-only and has no traced length. Its presence makes the whole item one with a
    // fill, so the grid is traced by 0.8 of the progress and the band fades in after that.
    if (hasHeader) {
        QPainterPath band;
        band.addRect(QRectF(left, top, tableWidth, heights[0]));
        parts.push_back({ band, palette.brandSoft, 0, palette.brandSoft, false });
    }
    parts.push_back({ grid.path(), palette.ink, 2.1, std::nullopt, true });
    // The grid goes in before the cell texts so that the header band lies beneath them.
    add(std::make_shared<StrokeInk>(step, std::move(parts)));

    double rowTop = top;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t j = 0; j < n; ++j) {
            if (const auto &text = texts[r][j]) {
                const QPointF at(
                    starts[j] + cells[j] / 2 - text->width() / 2, rowTop + (heights[r] - text->height()) / 2);
                add(std::make_shared<TextInk>(step, text, at));
            }
        }
        rowTop += heights[r];
    }
    y += tableHeight;
}

// Stacks the nodes as boxes of one common width around the centre line, joined by downward arrows.
// The board's direction plays no part. y ends at the last box's bottom, with no gap added.
void BoardLayout::flowV(int step, const QStringList &nodes, const QColor &color)
{
    if (nodes.isEmpty())
        return;
    std::vector<std::shared_ptr<const BoardText>> texts;
    double widest = 0;
    for (const QString &node : nodes) {
        texts.push_back(cellText(node, 27, false, 0.7 * (width - 72), BoardText::Align::center, palette.ink));
        widest = std::max(widest, texts.back()->width());
    }
    // At width 792 texts wrap at 504, and with 56 of padding the box reaches 560, within the cap
    // of 576. On boards narrower than 632 the cap can win and the side padding shrinks.
    const double boxWidth = std::min(0.8 * (width - 72), std::max(170.0, widest + 56));
    const double centre = width / 2;
    for (size_t i = 0; i < texts.size(); ++i) {
        const QRectF box(centre - boxWidth / 2, y, boxWidth, texts[i]->height() + 24);
        add(stroke(step, Rough::roundRect(box, nextSeed()), color));
        add(std::make_shared<TextInk>(step, texts[i], QPointF(centre - texts[i]->width() / 2, y + 12)));
        y = box.bottom();
        if (i + 1 == texts.size())
            break;
        // The arrow takes the middle 28 of the 40-unit gap, leaving 6 free at either end.
        add(stroke(step, Rough::arrow(QPointF(centre, y + 6), QPointF(centre, y + 34), nextSeed()), palette.ink, 1.8));
        y += 40;
    }
}

// Lays the nodes out in one row, or hands them to flowV when the row is too wide. That is decided
// before anything is added or y moves, so nothing needs undoing.
void BoardLayout::flowH(int step, const FlowBlock &block)
{
    if (block.nodes.isEmpty())
        return;
    constexpr double kGap = 54;
    std::vector<std::shared_ptr<const BoardText>> texts;
    std::vector<double> boxes;
    double tallest = 0;
    for (const QString &node : block.nodes) {
        texts.push_back(cellText(node, 26, false, 220, BoardText::Align::center, palette.ink));
        boxes.push_back(std::max(110.0, texts.back()->width() + 40));
        tallest = std::max(tallest, texts.back()->height());
    }
    // There is one gap fewer than boxes: widths 110, 200 and 150 make 460 + 108 = 568. The early
    // return guarantees at least one box, so the unsigned size() - 1 cannot wrap round.
    const double rowWidth = sum(boxes) + kGap * double(boxes.size() - 1);
    if (rowWidth > width - 72) {
        flowV(step, block.nodes, palette.of(block.color));
        return;
    }
    const double boxHeight = tallest + 24;
    std::vector<double> lefts;
    for (double x = (width - rowWidth) / 2; const double w : boxes) {
        // x counts from the leading side, so mirroring it puts the first node rightmost on a
        // right-to-left board.
        lefts.push_back(rtl ? width - x - w : x);
        x += w + kGap;
    }
    // All boxes share the height of the tallest text, so one centre line serves every arrow.
    const double cy = y + boxHeight / 2;
    for (size_t i = 0; i < texts.size(); ++i) {
        const QRectF box(lefts[i], y, boxes[i], boxHeight);
        add(stroke(step, Rough::roundRect(box, nextSeed(), 14), palette.of(block.color)));
        const QPointF at(box.center().x() - texts[i]->width() / 2, box.center().y() - texts[i]->height() / 2);
        add(std::make_shared<TextInk>(step, texts[i], at));
        if (i + 1 == texts.size())
            break;
        // From 8 outside this box's trailing edge to 8 outside the next box's leading edge.
        const QPointF from(rtl ? box.left() - 8 : box.right() + 8, cy);
        // Of the 54-unit gap this leaves an arrow 38 long, pointing in reading order.
        const QPointF to(rtl ? lefts[i + 1] + boxes[i + 1] + 8 : lefts[i + 1] - 8, cy);
        add(stroke(step, Rough::arrow(from, to, nextSeed()), palette.ink, 1.8));
    }
    y += boxHeight;
}

} // namespace ivra::whiteboard
