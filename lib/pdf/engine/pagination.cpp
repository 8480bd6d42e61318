#include "pagination.h"

#include "pdf_style.h"
#include "text_measurer.h"

#include <QPainter>

#include <algorithm>

namespace ivra::pdf {

namespace {

constexpr double kWidth = PdfPage::kContentWidth;
constexpr double kPageHeight = PdfPage::kContentHeight;

// Where a slice of block starting at from ends on an empty page: at its last line that fits,
// or, when not even one line fits, below that line (which the page then clips).
double sliceEnd(const DocBlock &block, double from, double height)
{
    const std::vector<double> &breaks = block.breaks();
    const auto after = std::upper_bound(breaks.begin(), breaks.end(), from);
    const auto beyond = std::upper_bound(after, breaks.end(), from + kPageHeight);
    if (beyond != after)
        return *std::prev(beyond);
    return after != breaks.end() ? *after : height;
}

} // namespace

std::vector<PageBlocks> paginate(const DocBlocks &blocks, const PdfTextMeasurer &measurer)
{
    std::vector<PageBlocks> pages(1);
    double y = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        DocBlock &block = *blocks[i];
        const double h = block.measure(measurer, kWidth);
        double need = h;
        if (block.keepWithNext() && i + 1 < blocks.size())
            need = h + block.gap + std::min(blocks[i + 1]->measure(measurer, kWidth), PdfPage::kKeepWithNextLimit);
        if (y > 0 && y + need > kPageHeight) {
            pages.emplace_back();
            y = 0;
        }
        // Only on an empty page can a block be taller than what is left.
        double from = 0;
        while (h - from > kPageHeight - y) {
            const double to = sliceEnd(block, from, h);
            if (to >= h)
                break;
            pages.back().push_back({ &block, y, from, to });
            pages.emplace_back();
            y = 0;
            from = to;
        }
        pages.back().push_back({ &block, y, from, h });
        y += h - from + block.gap;
    }
    return pages;
}

void paintPage(QPainter &painter, const PageBlocks &page)
{
    for (const PlacedBlock &placed : page) {
        const double height = placed.block->measure(PdfTextMeasurer::standard(), kWidth);
        painter.save();
        // A slice ends at a cut between lines, so the lines beyond it stay for the next page.
        if (placed.from > 0 || placed.to < height) {
            QRectF clip = PdfPage::kContentClip;
            if (placed.from > 0)
                clip.setTop(placed.y);
            if (placed.to < height)
                clip.setBottom(placed.y + placed.to - placed.from);
            painter.setClipRect(clip, Qt::IntersectClip);
        }
        placed.block->paint(painter, QPointF(0, placed.y - placed.from), kWidth);
        painter.restore();
    }
}

} // namespace ivra::pdf
