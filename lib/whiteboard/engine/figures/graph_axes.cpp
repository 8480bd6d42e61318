// The graph figure: its frame with grid, axes, ticks, numbers and axis labels, then its items
// and caption. A graph marked "add" right under the last one draws onto that one's frame.
#include "fig_geometry.h"
#include "fig_numbers.h"
#include "figure_kinds.h"
#include "graph.h"

#include <whiteboard/engine/render/board_layout.h>

#include <cmath>
#include <numbers>

namespace ivra::whiteboard::figures {

namespace {

// The distance below the last graph's end at which an added graph counts as directly under it.
// fgGraph takes the same amount off the cursor after drawing onto the old frame, so the two uses
// must stay equal.
constexpr double kBlockGap = 26;
constexpr double kNumbersTop = 31.65; // an x label under the numbers
constexpr QChar kPiChar = u'\u03C0';
constexpr QChar kDegreeChar = u'\u00B0';

QRectF rectOf(const BoardText &text, double x, double y)
{
    return { x, y, text.width(), text.height() };
}

QString xTickText(const GFrame &frame, double t)
{
    // With pi ticks the step is pi/2, pi or 2 pi, so t is a whole number of half pis apart from
    // floating error, which the rounding removes: 4.71239 gives 3, written as "3π/2".
    if (frame.pi)
        return figFmtPi(std::llround(t / (std::numbers::pi / 2)));
    if (frame.desc.deg && frame.xStep >= 30)
        return figFmtNum(t) + kDegreeChar;
    return figFmtNum(t);
}

} // namespace

WbTextStyle fgNumStyle(const QString &text)
{
    return WbFonts::body(text, 19, Fig::ink(0.66));
}

WbTextStyle fgLabelStyle(const QString &text)
{
    return WbFonts::body(text, 23, Fig::ink());
}

// k counts half pis, so even values lose the fraction: 1 gives "π/2", 2 gives "π", 4 gives "2π"
// and -3 gives "-3π/2".
QString figFmtPi(long long k)
{
    if (k == 0)
        return QStringLiteral("0");
    const QString sign = k < 0 ? QStringLiteral("-") : QString();
    // Negated as an unsigned value because the smallest long long has no positive counterpart and
    // negating it directly would overflow.
    const unsigned long long a = k < 0 ? 0ULL - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
    if (a % 2 == 0) {
        const unsigned long long m = a / 2;
        return sign + (m == 1 ? QString() : QString::number(m)) + kPiChar;
    }
    return sign + (a == 1 ? QString() : QString::number(a)) + kPiChar + QStringLiteral("/2");
}

// Draws from back to front: grid, axes, then tick marks with all the texts. What it draws is also
// recorded in the frame, the axes as sampled points in dots and each text's box in rects. With
// axes off it returns before drawing or recording anything, axis labels included.
void fgDrawGraphFrame(Fig &fig, GFrame &frame)
{
    const GDesc &desc = frame.desc;
    if (!desc.axes)
        return;
    const double axisX = frame.sx(frame.ax);
    const double axisY = frame.sy(frame.ay);
    const double right = frame.left + frame.w;
    const double bottom = frame.top + frame.h;

    if (desc.grid) {
        FigPart grid { {}, Fig::ink(0.1), 1.2 };
        for (const double t : frame.xTicks) {
            // A grid line within one unit of the axis would lie under the axis stroke, so it is
            // left out.
            if (const double x = frame.sx(t); std::abs(x - axisX) > 1)
                grid.lines.push_back({ { x, frame.top }, { x, bottom } });
        }
        for (const double t : frame.yTicks) {
            if (const double y = frame.sy(t); std::abs(y - axisY) > 1)
                grid.lines.push_back({ { frame.left, y }, { right, y } });
        }
        if (!grid.lines.empty())
            fig.fade({ grid });
    }

    const int xSeed = fig.nextSeed();
    FigPart xAxis { fgArrow({ frame.left - 6, axisY }, { right + 13, axisY }, xSeed, 0.7, 9), Fig::ink(), 2 };
    const int ySeed = fig.nextSeed();
    // Screen y grows downwards, so the vertical axis starts below the plot and its arrow points to
    // the smaller y.
    FigPart yAxis { fgArrow({ axisX, bottom + 6 }, { axisX, frame.top - 13 }, ySeed, 0.7, 9), Fig::ink(), 2 };
    fig.strokeParts({ xAxis, yAxis });
    fgOccupyPoly(frame, { { frame.left, axisY }, { right + 13, axisY } }, 9);
    fgOccupyPoly(frame, { { axisX, bottom }, { axisX, frame.top - 13 } }, 9);

    FigPart marks { {}, Fig::ink(0.7), 1.6 };
    std::vector<FigText> texts;
    const auto place = [&](std::shared_ptr<const BoardText> text, double x, double y) {
        // The box is measured before the pointer is moved into texts; the other way round, text
        // would be empty here.
        frame.rects.push_back(rectOf(*text, x, y));
        texts.push_back({ std::move(text), x, y });
    };
    if (desc.numbers) {
        // One 0 at the lower left of the crossing serves both axes, but only if both pass through
        // zero and the crossing is more than 14 units from the plot's left and bottom edges. With
        // x from 0 to 10 the axis lies on the left edge, so the x axis writes its own 0 instead.
        const bool sharedOrigin = frame.ax == 0 && frame.ay == 0 && axisX > frame.left + 14 && axisY < bottom - 14;
        for (const double t : frame.xTicks) {
            if (sharedOrigin && std::abs(t) < 1e-9)
                continue;
            const double px = frame.sx(t);
            const QString text = xTickText(frame, t);
            auto painter = fig.tp(text, fgNumStyle(text));
            // A number reaching more than 14 units past the plot is dropped together with its tick
            // mark; its grid line stays.
            if (px + painter->width() / 2 > right + 14)
                continue;
            marks.lines.push_back({ { px, axisY - 4 }, { px, axisY + 4 } });
            place(painter, px - painter->width() / 2, axisY + 5);
        }
        for (const double t : frame.yTicks) {
            // With the horizontal axis at zero, its own y tick gets no number. With y from 5 to 10
            // the axis lies at 5, and that number is kept.
            if (std::abs(t - frame.ay) < 1e-9 && (sharedOrigin || frame.ay == 0))
                continue;
            const double py = frame.sy(t);
            const QString text = figFmtNum(t);
            auto painter = fig.tp(text, fgNumStyle(text));
            marks.lines.push_back({ { axisX - 4, py }, { axisX + 4, py } });
            place(painter, axisX - 9 - painter->width(), py - painter->height() / 2);
        }
        if (sharedOrigin) {
            const QString zero = QStringLiteral("0");
            auto painter = fig.tp(zero, fgNumStyle(zero));
            place(painter, axisX - 9 - painter->width(), axisY + 4);
        }
    }
    if (frame.xLab) {
        const BoardText &lab = *frame.xLab;
        if (frame.xLabAtTip)
            place(frame.xLab, right + 18, axisY - lab.height() / 2);
        else
            place(frame.xLab, right + 12 - lab.width(), axisY + (desc.numbers ? kNumbersTop : 8));
    }
    if (frame.yLab) {
        const BoardText &lab = *frame.yLab;
        // The label starts 12 units right of the axis and moves left if it would pass boxR. The
        // outer max wins for a label wider than the box, which then starts at boxL.
        place(frame.yLab, std::max(frame.boxL, std::min(frame.boxR - lab.width(), axisX + 12)),
            frame.top - 6 - lab.height());
    }
    std::vector<FigPart> parts;
    if (!marks.lines.empty())
        parts.push_back(std::move(marks));
    fig.fade(parts, texts);
}

void fgGraph(Fig &fig, const Value &params)
{
    GDesc desc = fgParseGraph(params);
    // This refers to the board's own pointer, so the assignments to lastGraph below change it too;
    // read the old frame before them.
    const std::shared_ptr<GraphFrame> &last = fig.layout.lastGraph;
    if (desc.add && last) {
        // With the last graph ending at 400, a cursor at 426 draws onto its frame. Only the new
        // items are used then: the new ranges, labels and caption have no effect.
        if (std::abs(fig.y() - (last->endY + kBlockGap)) < 0.5) {
            // Drawn onto a copy, so a graph the board takes back leaves the last one as it was.
            auto frame = std::make_shared<GraphFrame>(*last);
            fgEmitGraphItems(fig, *frame, desc.items);
            // This puts the cursor back at the last graph's end.
            fig.y() -= kBlockGap;
            fig.layout.lastGraph = std::move(frame);
            return;
        }
        if (!desc.x)
            desc.x = GRange { last->xMin, last->xMax };
        if (!desc.y)
            desc.y = GRange { last->yMin, last->yMax };
        // Left unset, fgMakeGraphFrame could choose an equal scale and widen a range, and the axes
        // would no longer match those of the last graph.
        if (!desc.equal)
            desc.equal = false;
    }
    auto frame = std::make_shared<GraphFrame>(fgMakeGraphFrame(fig, desc));
    fgDrawGraphFrame(fig, *frame);
    fgEmitGraphItems(fig, *frame, frame->desc.items);
    fig.y() = frame->boxB;
    fig.caption(desc.caption);
    // Read after the caption, so that any height the caption takes counts as part of the graph
    // when the next one looks for its end.
    frame->endY = fig.y();
    fig.layout.lastGraph = std::move(frame);
}

} // namespace ivra::whiteboard::figures
