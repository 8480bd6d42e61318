// The writing blocks of a step: title, heading, paragraph, bullets, key box, equation,
// correction and annotation.
#include "board_layout.h"

#include "rough.h"
#include "wb_script.h"

#include <algorithm>
#include <exception>

namespace ivra::whiteboard {

namespace {

// Any value other than "s" or "l", an empty one included, gives the middle size.
double paragraphSize(const QString &size)
{
    if (size == u"s")
        return 26;
    if (size == u"l")
        return 38;
    return 31;
}

} // namespace

// Writes the title with a wavy underline and leaves y 26 below that line, so the spacing after a
// title is partly built in.
void BoardLayout::title(int step, const TitleBlock &block)
{
    if (block.text.isEmpty())
        return;
    const auto painter = tp(block.text, WbFonts::title(block.text));
    const double x = startX(painter->width());
    add(std::make_shared<TextInk>(step, painter, QPointF(x, y)));
    // The underline overhangs the end of the writing by 30 and its start by 8.
    const double u = y + painter->height() + 6;
    // from is the left end in both directions; only the overhangs swap. Writing 200 wide at x =
    // 100 is underlined from 92 to 330, or from 70 to 308 right to left.
    const double from = rtl ? x - 30 : x - 8;
    const double to = rtl ? x + painter->width() + 8 : x + painter->width() + 30;
    const int s = nextSeed();
    add(stroke(step, Rough::wavyLine(from, to, u, s), palette.brand, 3.4));
    y = u + 26;
}

void BoardLayout::heading(int step, const HeadingBlock &block)
{
    if (block.text.isEmpty())
        return;
    // The size equals that of a large paragraph, so the bold weight is what sets a heading apart.
    const auto painter = tp(block.text, WbFonts::body(block.text, 38, palette.of(block.color), true));
    addText(step, painter, y);
    y += painter->height();
}

void BoardLayout::text(int step, const TextBlock &block)
{
    const double size = paragraphSize(block.size);
    const QColor color = palette.of(block.color);
    // Plain ink takes the body face and any other colour the hand face, the same choice as for
    // bullets and doodle labels.
    const WbTextStyle style = block.color == InkColor::ink ? WbFonts::body(block.text, size, color)
                                                           : WbFonts::hand(block.text, size, color);
    const auto painter = tp(block.text, style, block.center ? BoardText::Align::center : BoardText::Align::start);
    // Centring the block depends only on its width; otherwise startX places it.
    const double x = block.center ? (width - painter->width()) / 2 : startX(painter->width());
    add(std::make_shared<TextInk>(step, painter, QPointF(x, y)));
    y += painter->height();
}

// Each item is a dot and a text that wraps beside it. y moves on by 8 after every item, the last
// one included.
void BoardLayout::bullets(int step, const BulletsBlock &block)
{
    const QColor color = palette.of(block.color);
    for (const QString &item : block.items) {
        const WbTextStyle style
            = block.color == InkColor::ink ? WbFonts::body(item, 29, color) : WbFonts::hand(item, 29, color);
        const auto painter = tp(item, style, BoardText::Align::start, width - 106);
        const double x = startX(painter->width(), 66);
        const auto &lines = painter->lines();
        // Lifts the dot's centre above the first baseline, level with the body of the letters:
        // baseline 30 and ascent 28 put it 20.2 below y. A wrapped item so keeps its dot at the
        // first line.
        const double cy = lines.empty() ? y + 16 : y + lines.front().baseline - 0.35 * lines.front().ascent;
        // The dot's centre is 46 from the board's leading edge in both directions: 41.5 to 50.5
        // from the left, or the mirror image from the right.
        const QRectF dot(rtl ? width - 50.5 : 41.5, cy - 4.5, 9, 9);
        const int s = nextSeed();
        add(std::make_shared<StrokeInk>(step,
            std::vector<StrokePart> {
                { Rough::ellipse(dot, s, 0.4, 0.1, 9), palette.brand, 2, palette.brand, true } }));
        add(std::make_shared<TextInk>(step, painter, QPointF(x, y)));
        y += painter->height() + 8;
    }
}

// The text wraps at width - 136 and the box adds 56, so a box around wrapped text leaves at least
// 40 free at each side.
void BoardLayout::keyBox(int step, const KeyBoxBlock &block)
{
    if (block.text.isEmpty())
        return;
    const auto painter
        = tp(block.text, WbFonts::body(block.text, 29, palette.ink, true), BoardText::Align::center, width - 136);
    const QRectF box((width - (painter->width() + 56)) / 2, y, painter->width() + 56, painter->height() + 30);
    const int s = nextSeed();
    // The box has to be added before its text, because its fill would otherwise be painted over
    // the words.
    add(std::make_shared<StrokeInk>(step,
        std::vector<StrokePart> { { Rough::roundRect(box, s, 16), palette.brand, 2.6, palette.brandSoft, true } }));
    add(std::make_shared<TextInk>(step, painter, QPointF(box.center().x() - painter->width() / 2, y + 15)));
    y += box.height();
}

// Attempts the formula through the mathBlock callback and reports whether the result is usable. On
// false the item list and y are as they were, so equation() can write text in the same place.
bool BoardLayout::typeset(int step, const EquationBlock &block)
{
    if (block.tex.isEmpty() || !m_figures.mathBlock)
        return false;
    // The callback draws straight onto this board, so the item count and y before the call are
    // what tell its output apart and let it be undone.
    const size_t i0 = items.size();
    const double y0 = y;
    const bool fits = [&] {
        try {
            Fig fig { *this, step };
            m_figures.mathBlock(fig, block.tex, palette.of(block.color));
            // Accepted only if something was added, y moved down by less than 900 and the figure
            // passes the bounds check.
            return items.size() > i0 && y > y0 && y < y0 + 900 && figureInBounds(i0, y0);
        } catch (const std::exception &) {
            // A formula that cannot be typeset is written as text instead.
            return false;
        }
    }();
    if (fits)
        return true;
    // A formula may fail halfway, after adding some items, so the tail is removed here for
    // exceptions and rejected results alike.
    items.erase(items.begin() + qsizetype(i0), items.end());
    y = y0;
    return false;
}

// Falls back from the typeset formula to the block's plain text, and from that to the raw tex;
// with neither, nothing is added.
void BoardLayout::equation(int step, const EquationBlock &block)
{
    if (typeset(step, block))
        return;
    const QString fallback = block.text.isEmpty() ? block.tex : block.text;
    if (fallback.isEmpty())
        return;
    // The direction follows the formula's own characters, not the board, so a Latin formula still
    // reads left to right on a right-to-left board.
    const auto painter = BoardText::make(fallback, WbFonts::hand(fallback, 40, palette.of(block.color)),
        hasArabic(fallback) ? Qt::RightToLeft : Qt::LeftToRight, width - 72, BoardText::Align::center);
    add(std::make_shared<TextInk>(step, painter, QPointF((width - painter->width()) / 2, y)));
    y += painter->height();
}

// Either half may be missing, and y moves only for a half that is written.
void BoardLayout::correction(int step, const CorrectionBlock &block)
{
    if (!block.wrong.isEmpty()) {
        const auto painter = tp(block.wrong, WbFonts::hand(block.wrong, 28, palette.red));
        const double x = startX(painter->width());
        add(std::make_shared<TextInk>(step, painter, QPointF(x, y)));
        for (const BoardText::Line &line : painter->lines()) {
            // Each wrapped line gets its own strike, 0.3 of the ascent above its baseline, so it
            // passes through the letters and not below them.
            const double b = y + line.baseline - 0.3 * line.ascent;
            const double left = x + line.left;
            const double right = left + line.width;
            // Rising slightly to the right whichever way the text runs.
            QPainterPath strike(QPointF(left - 4, b + 2));
            strike.lineTo(right + 4, b - 2);
            const int s = nextSeed();
            add(stroke(step, Rough::wobble(strike, 1.1, s, 0.06, 14), palette.red, 2.2));
        }
        y += painter->height() + 6;
    }
    if (!block.right.isEmpty()) {
        const auto painter = tp(block.right, WbFonts::hand(block.right, 32, palette.ink));
        const double x = startX(painter->width());
        add(std::make_shared<TextInk>(step, painter, QPointF(x, y)));
        const double u = y + painter->height() + 2;
        const int s = nextSeed();
        // Overhangs by 6 at both ends, so unlike the title's underline it needs no right-to-left
        // case.
        add(stroke(step, Rough::wavyLine(x - 6, x + painter->width() + 6, u, s, 2.6, 22), palette.green, 2.4));
        y = u + 8;
    }
}

// Without an icon the two texts are stacked as ordinary writing; with one they form a block beside
// it. Either text may be absent and then counts as zero in the sizes.
void BoardLayout::annotate(int step, const AnnotateBlock &block)
{
    const QColor color = palette.of(block.color);
    const double maxW = 0.55 * (width - 72);
    std::shared_ptr<const BoardText> main;
    std::shared_ptr<const BoardText> sub;
    if (!block.text.isEmpty())
        main = tp(block.text, WbFonts::hand(block.text, 29, color), BoardText::Align::start, maxW);
    if (!block.sub.isEmpty())
        sub = tp(block.sub, WbFonts::hand(block.sub, 24, withAlpha(color, 0.75)), BoardText::Align::start, maxW);
    const double tw = std::max(main ? main->width() : 0.0, sub ? sub->width() : 0.0);
    const double th = (main ? main->height() : 0.0) + (sub ? sub->height() : 0.0);

    if (block.icon.isEmpty()) {
        for (const auto &painter : { main, sub }) {
            if (!painter)
                continue;
            addText(step, painter, y);
            y += painter->height();
        }
        return;
    }
    // One centred row, icon on the left and an arrow from the text to it, in both directions.
    const double h = std::max(78.0, th);
    // 164 is the icon's 78 plus the 86 up to the text. At width 792 a text 200 wide puts the icon
    // at 214 and the text from 378 to 578, leaving 214 on the right. The row never starts left of
    // 36.
    const double left = std::max(36.0, (width - (tw + 164)) / 2);
    const QRectF square = doodle(step, block.icon, QPointF(left, y + (h - 78) / 2), color, 78);
    const double textX = square.right() + 86;
    const double c = square.center().y();
    const int s = nextSeed();
    // The arrow is 70 long: its tail is 8 before the text and its tip 8 from the icon's square.
    add(stroke(step, Rough::arrow(QPointF(textX - 8, c), QPointF(square.right() + 8, c), s), palette.ink, 1.8));
    // h is the larger of icon and text height. The shorter one is centred against it, so the arrow
    // meets the middle of both.
    double top = y + (h - th) / 2;
    for (const auto &painter : { main, sub }) {
        if (!painter)
            continue;
        add(std::make_shared<TextInk>(step, painter, QPointF(textX, top)));
        top += painter->height();
    }
    y += h;
}

} // namespace ivra::whiteboard
