#pragma once

#include "fig.h"
#include "math_node.h"

#include <core/value.h>

#include <array>

namespace ivra::whiteboard {

// A worked solution: up to six formula lines with their relation signs under each other and
// an optional note beside each; a block that repeats the previous step's lines draws only the
// lines it adds.
void fgWork(Fig &fig, const ValueMap &params);

// The row's left side, its first top-level relation (a relation sign or an arrow; null when
// there is none) and its right side. Without a relation the whole row is the right side.
[[nodiscard]] std::array<MNodePtr, 3> fgSplitAtRelation(const MNodePtr &row);

} // namespace ivra::whiteboard
