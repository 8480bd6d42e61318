#pragma once

#include "fig.h"

#include <core/value.h>

#include <QStringList>

#include <optional>

namespace ivra::whiteboard::figures {

// One function per figure kind: reads the block's spec, draws at the cursor through the
// context and leaves the cursor below the figure (usually after its caption).
void fgVenn(Fig &fig, const Value &spec);
void fgAtom(Fig &fig, const Value &spec);
void fgTimeline(Fig &fig, const Value &spec);
void fgCode(Fig &fig, const Value &spec);
void fgMindMap(Fig &fig, const Value &spec);
void fgTree(Fig &fig, const Value &spec);
void fgCycle(Fig &fig, const Value &spec);
void fgNumberLine(Fig &fig, const Value &spec);
void fgChart(Fig &fig, const Value &spec);

// The region mask a Venn key names (bit i: inside set i; 0: outside every set), or nothing.
[[nodiscard]] std::optional<int> fgVennKey(const QString &key, const QStringList &sets);

} // namespace ivra::whiteboard::figures
