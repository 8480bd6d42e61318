#pragma once

#include <core/value.h>

namespace ivra::whiteboard::figures {

// What a figure may read of its block, taken before any figure function looks at it: texts cut
// to kMaxTextLength, lists to kMaxFigureItems, maps to kMaxFigureMembers and nesting to
// kMaxFigureDepth (deeper members read as null). The work is bounded by the caps, never by the
// size of what the server sent.
[[nodiscard]] Value figureFields(const ValueMap &fields);

} // namespace ivra::whiteboard::figures
