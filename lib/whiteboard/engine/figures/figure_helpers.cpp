/*
 * Small shared tools for the figure kinds: a centred box, a rough rectangle and colour lookups on
 * the board's palette.
 */
#include "figure_helpers.h"

#include "fig_geometry.h"

#include <whiteboard/engine/render/board_layout.h>

#include <algorithm>

namespace ivra::whiteboard::figures {

FigBox fgBox(const Fig &fig, double maxWidth)
{
    // Leaves at least 36 on each side: a board 800 wide gives left 36 and width 728 for a maxWidth
    // of 900, or left 150 for 500.
    const double w = std::min(fig.layout.width - 72, maxWidth);
    return { (fig.layout.width - w) / 2, w };
}

std::vector<Polyline> fgRoughRect(Fig &fig, double x, double y, double w, double h, double amp)
{
    std::vector<Polyline> out;
    out.reserve(4);
    // Each side takes its own seed, in drawing order, so a call advances the layout's counter by
    // four and affects the figures drawn after it.
    const int top = fig.nextSeed();
    out.push_back(fgLine({ x - 2, y }, { x + w + 2, y }, top, amp));
    const int right = fig.nextSeed();
    out.push_back(fgLine({ x + w, y - 2 }, { x + w, y + h + 2 }, right, amp));
    const int bottom = fig.nextSeed();
    out.push_back(fgLine({ x + w + 2, y + h }, { x - 2, y + h }, bottom, amp));
    const int left = fig.nextSeed();
    out.push_back(fgLine({ x, y + h + 2 }, { x, y - 2 }, left, amp));
    return out;
}

QColor fgRoleColor(const Fig &fig, InkColor role)
{
    return fig.layout.palette.of(role);
}

QColor fgSeriesColor(const Fig &fig, int index, std::optional<InkColor> color)
{
    if (color)
        return fgRoleColor(fig, *color);
    const QColor series[] = { fig.layout.palette.brand, kFigOrange, kFigGreen, kFigBlue, kFigRed, kFigGrey };
    // C++ keeps the sign in a remainder, so 6 is added and the remainder taken again: -1 maps to
    // 5, and 6 wraps to 0.
    return series[((index % 6) + 6) % 6];
}

QColor fgAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

} // namespace ivra::whiteboard::figures
