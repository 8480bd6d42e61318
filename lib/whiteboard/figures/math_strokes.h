#pragma once

// Stand-ins for the figure context's primitives until the context lands: straight strokes, ink
// added straight to the layout. Kept in a namespace of their own so the real ones replace them
// without a clash.
#include <whiteboard/render/board_layout.h>
#include <whiteboard/render/wb_fonts.h>

#include <QPainterPath>

#include <vector>

namespace ivra::whiteboard::figstandin {

struct FigPart {
    std::vector<std::vector<QPointF>> lines;
    QColor color;
    double width = 2;
};

inline std::vector<QPointF> fgWobble(const std::vector<QPointF> &points, int, double, double)
{
    return points;
}

inline std::vector<QPointF> fgLine(QPointF a, QPointF b, int, double)
{
    return { a, b };
}

inline void figText(Fig &fig, std::shared_ptr<const BoardText> text, double x, double y)
{
    fig.layout.add(std::make_shared<TextInk>(fig.step, std::move(text), QPointF(x, y)));
}

inline void figStrokeParts(Fig &fig, const std::vector<FigPart> &parts)
{
    std::vector<StrokePart> out;
    for (const FigPart &p : parts) {
        QPainterPath path;
        for (const auto &l : p.lines) {
            if (l.size() < 2)
                continue;
            path.moveTo(l.front());
            for (size_t i = 1; i < l.size(); ++i)
                path.lineTo(l[i]);
        }
        out.push_back({ path, p.color, p.width, std::nullopt, true });
    }
    fig.layout.add(std::make_shared<StrokeInk>(fig.step, std::move(out)));
}

} // namespace ivra::whiteboard::figstandin

namespace ivra::whiteboard::figstandin {

inline double figInner(const Fig &fig)
{
    return fig.layout.width - 72;
}

inline void figCaption(Fig &fig, const QString &text, double gap = 2)
{
    if (text.isEmpty())
        return;
    auto painter = fig.layout.tp(text, WbFonts::body(text, 24, withAlpha(QColor(0x2B, 0x2D, 0x33), 0.75)),
        BoardText::Align::center, figInner(fig));
    figText(fig, painter, (fig.layout.width - painter->width()) / 2, fig.layout.y + gap);
    fig.layout.y += painter->height() + gap;
}

} // namespace ivra::whiteboard::figstandin
