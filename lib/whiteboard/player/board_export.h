#pragma once

#include <pdf/api/pdf_board.h>

#include <memory>

namespace ivra::whiteboard {

class BoardLayout;

// The board's ink as it stands now, for the PDF export: the items are shared, not copied, and
// later steps or a new layout of the board do not change what the export pages.
[[nodiscard]] std::shared_ptr<const pdf::PdfBoard> boardSnapshot(const BoardLayout *layout, double height);

} // namespace ivra::whiteboard
