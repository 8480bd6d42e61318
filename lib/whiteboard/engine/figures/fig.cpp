/*
 * Places a figure's texts and strokes on the board layout as ink items, each carrying the current
 * step. Text is first shaped by tp and then positioned, while stroke parts pass through
 * fgStrokeParts before they are added. Only caption moves the layout's y down by itself; the other
 * drawing methods use the coordinates they are given and leave y alone.
 */
#include "fig.h"

#include "fig_geometry.h"

#include <whiteboard/engine/render/board_layout.h>
#include <whiteboard/engine/render/wb_palette.h>
#include <whiteboard/engine/render/wb_script.h>

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard {

namespace {

// QTextLine takes widths as 26.6 fixed point; anything wider than this never wraps anyway.
constexpr double kWidestText = 1e6;

// Fade texts keep only positions strictly inside the coordinate range.
bool insideRange(double v)
{
    // The isfinite test refuses NaN and infinities, and a value exactly at the limit is refused
    // too.
    return std::isfinite(v) && std::abs(v) < figures::kMaxCoordinate;
}

} // namespace

// Returns a reference, so assigning to it moves the layout's own position.
double &Fig::y()
{
    return layout.y;
}

double Fig::inner() const
{
    return layout.width - 72;
}

int Fig::nextSeed()
{
    return layout.nextSeed();
}

std::shared_ptr<const BoardText> Fig::tp(
    const QString &text, const WbTextStyle &style, double maxWidth, BoardText::Align align) const
{
    // std::clamp would let NaN through, so it is replaced first; zero and negative widths become
    // 1, and infinity becomes kWidestText.
    const double w = std::isnan(maxWidth) ? 1.0 : std::clamp(maxWidth, 1.0, kWidestText);
    return BoardText::make(text, style, directionOf(text), w, align, BoardText::WidthBasis::longestLine);
}

void Fig::text(std::shared_ptr<const BoardText> painter, double x, double y)
{
    if (!painter || !figures::usable(x) || !figures::usable(y))
        return;
    layout.add(std::make_shared<TextInk>(step, std::move(painter), QPointF(x, y)));
}

QColor Fig::ink(double alpha)
{
    QColor color = kWbInk;
    // An alpha of 1 or more keeps the palette colour as it is, and a negative one becomes fully
    // transparent.
    if (alpha < 1)
        color.setAlphaF(float(std::max(0.0, alpha)));
    return color;
}

void Fig::caption(const QString &text, double gap)
{
    // Returning here also skips the gap, so an empty caption takes no vertical space.
    if (text.isEmpty())
        return;
    const auto painter = tp(text, WbFonts::body(text, 24, ink(0.75)), inner(), BoardText::Align::center);
    // The parameter hides the method of the same name, hence this->. A painter 200 wide on a
    // layout of 800 starts at x = 300.
    this->text(painter, (layout.width - painter->width()) / 2, layout.y + gap);
    layout.y += painter->height() + gap;
}

void Fig::strokeParts(const std::vector<FigPart> &parts)
{
    std::vector<StrokePart> converted = figures::fgStrokeParts(parts);
    if (converted.empty())
        return;
    layout.add(std::make_shared<StrokeInk>(step, std::move(converted)));
}

void Fig::fade(const std::vector<FigPart> &parts, const std::vector<FigText> &texts)
{
    std::vector<StrokePart> converted = figures::fgStrokeParts(parts);
    std::vector<FadeText> kept;
    for (const FigText &t : texts) {
        // An unusable text is dropped alone; the remaining texts and the strokes still fade in
        // together as one item.
        if (t.painter && insideRange(t.x) && insideRange(t.y))
            kept.push_back({ t.painter, QPointF(t.x, t.y) });
    }
    if (converted.empty() && kept.empty())
        return;
    layout.add(std::make_shared<FadeInk>(step, std::move(converted), std::move(kept)));
}

} // namespace ivra::whiteboard
