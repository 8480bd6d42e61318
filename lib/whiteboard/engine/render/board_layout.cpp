/*
 * Lays lesson steps out as ink down one column, then gives that ink its times. addStep passes a
 * step's blocks to the layout method for their type, which appends to items and moves the cursor
 * y; the new range is then filed in stepItems, sharing the same objects. So schedule must run
 * after a step's ink is filed, and the times it writes also show through items. Figures come from
 * a pluggable engine and are drawn on trial: the state is saved, the result checked, and a caption
 * takes its place if it doesn't stand.
 */
#include "board_layout.h"

#include "lesson_limits.h"
#include "rough.h"
#include "wb_script.h"

#include <QMutex>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <whiteboard/whiteboard_log.h>

namespace ivra::whiteboard {

namespace {

constexpr double kBlockGap = 26;
constexpr double kBottomMargin = 40;

// A board is laid out again on every width change: a failing figure is told about once.
void logOnce(const QString &line)
{
    // Both statics live as long as the process, so a line is told once across all layouts and
    // threads, not once per board.
    static QMutex mutex;
    static QSet<QString> said;
    const QMutexLocker lock(&mutex);
    if (!said.contains(line)) {
        said.insert(line);
        log(lcWhiteboard(), line);
    }
}

// The scheduling weight of an item, in seconds of drawing.
double weightOf(const InkItem &item)
{
    // Base is a measure of ink, divided by 260 at the end: a text 400 wide gives 168, about 0.65
    // s, and a fade keeps 70, about 0.27 s. The final floor of 0.25 s keeps tiny items from
    // flashing by.
    double base = 70;
    switch (item.kind()) {
    case InkItem::Kind::fade:
        break;
    case InkItem::Kind::text:
        base = std::max(16.0, 0.42 * static_cast<const TextInk &>(item).totalWidth());
        break;
    case InkItem::Kind::stroke: {
        const auto &stroke = static_cast<const StrokeInk &>(item);
        base = std::max(18.0, 0.32 * stroke.length()) + (stroke.hasFill() ? 14 : 0);
        break;
    }
    }
    return std::max(0.25, base / 260);
}

std::atomic<std::uint64_t> nextLayoutId { 1 };

bool finite(const QRectF &r)
{
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) && std::isfinite(r.bottom());
}

} // namespace

BoardLayout::BoardLayout(double width, bool rtl, WbPalette palette, FigureEngine figures)
    : id(nextLayoutId++)
    , width(width)
    , rtl(rtl)
    , palette(std::move(palette))
    , m_figures(std::move(figures))
{
}

void BoardLayout::addStep(int index, const LessonStep &step)
{
    // An index, not an iterator, because adding items can reallocate the vector.
    const size_t first = items.size();
    for (const BoardBlock &b : step.blocks) {
        // Checked between blocks only, so the block that crosses the limit is still kept whole.
        if (items.size() >= size_t(kMaxBoardInkItems))
            break;
        block(index, b);
        y += kBlockGap;
    }
    // Appending keeps a separator filed earlier under this index in front of the step's own ink.
    auto &filed = stepItems[index];
    filed.insert(filed.end(), items.begin() + qsizetype(first), items.end());
    bottoms[index] = y;
}

void BoardLayout::addSeparator(int index)
{
    y += 20;
    const int s = nextSeed();
    auto item = std::make_shared<StrokeInk>(index,
        std::vector<StrokePart> { { Rough::wavyLine(0.25 * width, 0.75 * width, y, s, 2), withAlpha(palette.muted, 0.5),
            1.6, std::nullopt, true } });
    // The pointer is copied here and moved into stepItems below, so both lists hold the same item.
    // Call this before addStep for the same index, or the rule is drawn after the step's ink.
    add(item);
    y += 44;
    stepItems[index].push_back(std::move(item));
}

void BoardLayout::schedule(int index, std::chrono::milliseconds narration)
{
    const auto found = stepItems.find(index);
    if (found == stepItems.end() || found->second.empty())
        return;
    const auto &stepList = found->second;
    // The floor of 0.8 s also keeps the divisions by total below valid for a narration of zero
    // length.
    const double total = std::max(0.8, double(narration.count()) / 1000);
    std::vector<double> weights;
    weights.reserve(stepList.size());
    double sum = 0;
    for (const InkItemPtr &item : stepList) {
        weights.push_back(weightOf(*item));
        sum += weights.back();
    }
    const double available = 0.9 * total;
    // Ink is only ever sped up, never slowed down. With 10 s of narration 9 s are available:
    // weights summing to 18 s get k = 0.5 and no gaps, while 3 s over four items keep k = 1 and
    // leave 6 s to spread as gaps.
    const double k = sum > available ? available / sum : 1.0;
    // The cap of 0.9 s stops a few short items from being strewn over a long narration; in the
    // example 6 / 4 = 1.5 becomes 0.9, and the board then rests until the step ends.
    const double gap = std::min(std::max(0.0, available - sum * k) / double(stepList.size()), 0.9);
    double t = 0.03 * total;
    for (size_t i = 0; i < stepList.size(); ++i) {
        const double d = weights[i] * k;
        // Stored as fractions of the step, the scale on which localProgress compares them with the
        // playback progress.
        stepList[i]->start = t / total;
        stepList[i]->end = std::min(1.0, (t + d) / total);
        t += d + gap;
    }
}

double BoardLayout::heightUpTo(int index) const
{
    double bottom = 0;
    // The map runs in ascending step order, so the loop can stop at the first later step. The
    // maximum is taken because a figure may leave the cursor slightly higher than it found it.
    for (const auto &[step, value] : bottoms) {
        if (step > index)
            break;
        bottom = std::max(bottom, value);
    }
    return bottom + kBottomMargin;
}

const std::vector<InkItemPtr> &BoardLayout::itemsOf(int index) const
{
    static const std::vector<InkItemPtr> kNone;
    const auto found = stepItems.find(index);
    return found == stepItems.end() ? kNone : found->second;
}

int BoardLayout::nextSeed()
{
    // The first shape gets seed 20. takeBack doesn't rewind the seed, so shapes after a rejected
    // figure carry on from the seeds it used up.
    seed += 13;
    return seed;
}

std::shared_ptr<const BoardText> BoardLayout::tp(
    const QString &text, const WbTextStyle &style, BoardText::Align align, std::optional<double> maxW) const
{
    // The direction comes from the text itself, not from the board. The default width leaves 36 on
    // both sides, matching the default margin of startX.
    return BoardText::make(text, style, directionOf(text), maxW.value_or(width - 72), align);
}

std::shared_ptr<StrokeInk> BoardLayout::stroke(int step, QPainterPath path, const QColor &color, double w) const
{
    return std::make_shared<StrokeInk>(
        step, std::vector<StrokePart> { { std::move(path), color, w, std::nullopt, true } });
}

void BoardLayout::add(InkItemPtr item)
{
    items.push_back(std::move(item));
}

double BoardLayout::startX(double textWidth, double margin) const
{
    // On a right-to-left board 800 wide, a text of 300 starts at 800 - 36 - 300 = 464.
    return rtl ? width - margin - textWidth : margin;
}

void BoardLayout::addText(int step, std::shared_ptr<const BoardText> text, double top)
{
    // Read the width before the text is moved into its item. The cursor stays put, so the caller
    // has to advance y.
    const double x = startX(text->width());
    add(std::make_shared<TextInk>(step, std::move(text), QPointF(x, top)));
}

void BoardLayout::block(int step, const BoardBlock &b)
{
    // The type is chosen at compile time; the last branch receives whatever alternative isn't
    // named above, which must be usable as a FigureBlock.
    std::visit(
        [this, step](const auto &block) {
            using T = std::decay_t<decltype(block)>;
            if constexpr (std::is_same_v<T, TitleBlock>)
                title(step, block);
            else if constexpr (std::is_same_v<T, HeadingBlock>)
                heading(step, block);
            else if constexpr (std::is_same_v<T, TextBlock>)
                text(step, block);
            else if constexpr (std::is_same_v<T, BulletsBlock>)
                bullets(step, block);
            else if constexpr (std::is_same_v<T, FlowBlock>) {
                if (block.horizontal)
                    flowH(step, block);
                else
                    flowV(step, block.nodes, palette.of(block.color));
            } else if constexpr (std::is_same_v<T, TableBlock>)
                table(step, block);
            else if constexpr (std::is_same_v<T, DoodlesBlock>)
                doodles(step, block);
            else if constexpr (std::is_same_v<T, AnnotateBlock>)
                annotate(step, block);
            else if constexpr (std::is_same_v<T, CorrectionBlock>)
                correction(step, block);
            else if constexpr (std::is_same_v<T, EquationBlock>)
                equation(step, block);
            else if constexpr (std::is_same_v<T, KeyBoxBlock>)
                keyBox(step, block);
            else if constexpr (std::is_same_v<T, DividerBlock>)
                divider(step);
            else
                figure(step, block);
        },
        b.block);
}

void BoardLayout::divider(int step)
{
    const int s = nextSeed();
    add(stroke(step, Rough::wavyLine(0.3 * width, 0.7 * width, y + 8, s, 2), withAlpha(palette.muted, 0.5), 1.6));
    y += 16;
}

BoardLayout::FigureState BoardLayout::figureState() const
{
    return { y, lastGraph, workKeys, workStep };
}

void BoardLayout::takeBack(size_t i0, const FigureState &state)
{
    // Safe to drop here because addStep files a step's items only after all its blocks are laid
    // out, so stepItems doesn't hold them yet.
    items.erase(items.begin() + qsizetype(i0), items.end());
    y = state.y;
    lastGraph = state.lastGraph;
    workKeys = state.workKeys;
    workStep = state.workStep;
}

void BoardLayout::figure(int step, const FigureBlock &block)
{
    const size_t i0 = items.size();
    // Must be taken before the engine runs, since a figure writes straight into this layout and
    // may throw halfway.
    const FigureState before = figureState();
    bool stands = false;
    if (m_figures.drawFigure) {
        try {
            Fig fig { *this, step };
            if (m_figures.drawFigure(fig, block.kind, block.fields))
                stands = items.size() > i0 && figureInBounds(i0, before.y);
            else
                logOnce(QStringLiteral("Whiteboard figure \"%1\" has an unknown kind").arg(logExcerpt(block.kind)));
        } catch (const std::exception &error) {
            // A figure that fails is replaced by its caption, like one that draws nothing.
            logOnce(QStringLiteral("Whiteboard figure \"%1\" failed: %2")
                        .arg(logExcerpt(block.kind), QString::fromUtf8(error.what())));
        }
    }
    if (stands)
        return;
    // Rewinding first puts the caption where the figure would have begun, with none of its partial
    // ink left. A figure of kind "code" without a caption shows its code as text instead.
    takeBack(i0, before);
    QString fallback = block.text;
    if (fallback.isEmpty() && block.kind == u"code")
        fallback = textOf(block.fields.value(QStringLiteral("code")));
    if (!fallback.isEmpty())
        text(step, TextBlock { fallback, InkColor::ink, QStringLiteral("m"), false });
}

bool BoardLayout::figureInBounds(size_t i0, double y0) const
{
    // Finiteness is tested first because a NaN cursor would pass both comparisons. Starting at y0
    // = 500, the cursor may end anywhere from 473 to 2900.
    if (!std::isfinite(y) || y < y0 - 27 || y > y0 + 2400)
        return false;
    // Ink may overhang the board by 160 at either side, so on a width of 800 it must lie between
    // -160 and 960. The lower limit follows the cursor the figure left, not the one it started
    // from.
    return std::all_of(items.begin() + qsizetype(i0), items.end(), [this, y0](const InkItemPtr &item) {
        const QRectF b = item->bounds();
        return finite(b) && b.left() >= -160 && b.right() <= width + 160 && b.top() >= y0 - 1400
            && b.bottom() <= y + 320;
    });
}

} // namespace ivra::whiteboard
