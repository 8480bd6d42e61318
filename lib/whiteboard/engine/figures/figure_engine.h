#pragma once

#include <whiteboard/engine/render/board_layout.h>

namespace ivra::whiteboard::figures {

// The figure engine the board layout draws figure blocks with. A kind without a figure
// function draws nothing, so the layout writes the block's caption instead.
[[nodiscard]] FigureEngine figureEngine();

} // namespace ivra::whiteboard::figures
