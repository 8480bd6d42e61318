#pragma once

#include "api/doc_blocks.h"

#include <vector>

class QPainter;

namespace ivra::pdf {

class PdfTextMeasurer;

// A block, or a slice of one, on a page: its block's heights from..to shown with from at y
// (content coordinates of the page).
struct PlacedBlock {
    DocBlock *block = nullptr;
    double y = 0;
    double from = 0;
    double to = 0;
    friend bool operator==(const PlacedBlock &, const PlacedBlock &) = default;
};

using PageBlocks = std::vector<PlacedBlock>;

// Measures the blocks at the content width and deals them out over pages (at least one). A
// block that does not fit below others starts a new page, a heading with a part of what
// follows it; a block taller than a whole page continues on the next, cut between lines.
[[nodiscard]] std::vector<PageBlocks> paginate(const DocBlocks &blocks, const PdfTextMeasurer &measurer);

// Paints a page's blocks; a slice shows only its own lines.
void paintPage(QPainter &painter, const PageBlocks &page);

} // namespace ivra::pdf
