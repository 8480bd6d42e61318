#pragma once

#include "fig.h"

#include <core/value.h>

#include <QStringList>

#include <optional>

namespace ivra::whiteboard::figures {

// One function per figure kind: reads the block's params, draws at the cursor through the
// context and leaves the cursor below the figure (usually after its caption).
void fgVenn(Fig &fig, const Value &params);
void fgAtom(Fig &fig, const Value &params);
void fgTimeline(Fig &fig, const Value &params);
void fgCode(Fig &fig, const Value &params);
void fgMindMap(Fig &fig, const Value &params);
void fgTree(Fig &fig, const Value &params);
void fgCycle(Fig &fig, const Value &params);
void fgNumberLine(Fig &fig, const Value &params);
void fgChart(Fig &fig, const Value &params);
void fgGraph(Fig &fig, const Value &params);

// The region mask a Venn key names (bit i: inside set i; 0: outside every set), or nothing.
[[nodiscard]] std::optional<int> fgVennKey(const QString &key, const QStringList &sets);

} // namespace ivra::whiteboard::figures
