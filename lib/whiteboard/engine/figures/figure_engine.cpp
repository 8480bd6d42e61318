/*
 * Finds a figure block's kind in a fixed table and runs the matching draw function, and hands that
 * lookup to the board layout together with fgMathBlock.
 */
#include "figure_engine.h"

#include "figure_fields.h"
#include "figure_kinds.h"
#include "math_layout.h"
#include "work.h"

#include <array>

namespace ivra::whiteboard::figures {

namespace {

using FigureFunction = void (*)(Fig &fig, const Value &params);

struct KindRow {
    const char *kind;
    FigureFunction draw;
};

// The size is part of the type, so a new kind needs the count raised along with its row. fgWork
// takes a map, hence the lambda, which captures nothing and so converts to the function pointer.
const std::array<KindRow, 11> kKinds { {
    { "graph", fgGraph },
    { "venn", fgVenn },
    { "timeline", fgTimeline },
    { "atom", fgAtom },
    { "code", fgCode },
    { "mindmap", fgMindMap },
    { "tree", fgTree },
    { "cycle", fgCycle },
    { "numberline", fgNumberLine },
    { "chart", fgChart },
    { "work", [](Fig &fig, const Value &params) { fgWork(fig, params.toMap()); } },
} };

bool drawFigure(Fig &fig, const QString &kind, const ValueMap &fields)
{
    for (const KindRow &row : kKinds) {
        if (kind == QLatin1String(row.kind)) {
            // The fields are capped after the match, so an unknown kind costs no copying.
            row.draw(fig, figureFields(fields));
            return true;
        }
    }
    return false;
}

} // namespace

FigureEngine figureEngine()
{
    return FigureEngine { drawFigure, fgMathBlock };
}

} // namespace ivra::whiteboard::figures
