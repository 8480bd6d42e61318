// A figure block as the tutor's lesson describes it (a graph, a chart, code, a number line, ...)
// laid out by the figure engine on a board: any description draws within the board's budget or
// falls back to its caption, never a crash and never work beyond the caps on what it reads. The
// first byte chooses the kind and the direction; the rest is the block's JSON.
#include "fuzz_check.h"
#include "fuzz_gui.h"

#include <whiteboard/api/lesson.h>
#include <whiteboard/engine/figures/figure_engine.h>
#include <whiteboard/engine/render/board_layout.h>
#include <whiteboard/engine/render/lesson_limits.h>

#include <core/log.h>

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra;
    using namespace ivra::whiteboard;
    ensureGuiApplication();
    const LogCapture quiet;
    static constexpr std::array kKinds { "graph", "chart", "numberline", "venn", "cycle", "timeline", "tree", "mindmap",
        "atom", "code", "work" };
    const std::optional<Value> json = Value::parseJson(afterFirstByte(data, size));
    if (!json || !json->isMap() || size == 0)
        return 0;
    ValueMap block = json->toMap();
    block.insert(QStringLiteral("type"), QString::fromLatin1(kKinds[data[0] % kKinds.size()]));
    const std::optional<BoardBlock> figure = BoardBlock::fromJson(block);
    if (!figure)
        return 0;
    BoardLayout layout(1000, data[0] & 0x80, WbPalette::fromBrand(QColor(0x1A, 0x23, 0x7E)), figures::figureEngine());
    layout.addStep(0, LessonStep { {}, { *figure } });
    fuzzCheck(layout.items.size() <= size_t(kMaxBoardInkItems) + 1000);
    return 0;
}
