/*
 * Turns an item's local progress t into geometry: how much of its ink shows and where the pen tip
 * is. The constructors measure once (path lengths, line widths, bounds), and revealAt and penAt
 * only read those sums afterwards. A stroke spends a length budget part by part and a text spends
 * a width budget line by line. revealAt and penAt must derive that budget in the same way, or the
 * pen drifts away from the edge of the ink. Fade items keep the base penAt and so have no pen.
 */
#include "ink_item.h"

#include <algorithm>

namespace ivra::whiteboard {

std::optional<QPointF> InkItem::penAt(double) const
{
    return std::nullopt;
}

StrokeInk::StrokeInk(int step, std::vector<StrokePart> parts)
    : InkItem(Kind::stroke, step)
    , m_parts(std::move(parts))
{
    m_measures.reserve(m_parts.size());
    for (const StrokePart &part : m_parts) {
        // The bounds start as a null rectangle, which united ignores, so the first box is taken as
        // it is and not joined to the origin. Pen width is not included.
        m_bounds = m_bounds.united(part.path.boundingRect());
        m_hasFill = m_hasFill || part.fill.has_value();
        if (!part.stroke) {
            // The empty entry keeps m_measures aligned with m_parts, because measure() is called
            // with a part's index.
            m_measures.emplace_back();
            continue;
        }
        m_measures.emplace_back(std::in_place, part.path);
        m_length += m_measures.back()->length();
    }
}

StrokeInk::Reveal StrokeInk::revealAt(double t) const
{
    if (t <= 0)
        return {};
    Reveal out;
    // With a fill, split() is 0.8: t = 0.4 gives outline 0.5 and no fill, t = 0.9 gives outline 1
    // and fill 0.5.
    out.outline = std::clamp(t / split(), 0.0, 1.0);
    out.fill = m_hasFill ? std::clamp((t - 0.8) / 0.2, 0.0, 1.0) : 0.0;
    out.budget = out.outline * m_length;
    return out;
}

std::optional<QPointF> StrokeInk::penAt(double t) const
{
    // d is the distance still to travel. Each contour passed is taken off it, while offset turns
    // the remainder back into a distance along the current path.
    double d = std::clamp(t / split(), 0.0, 1.0) * m_length;
    for (const std::optional<ui::PathMeasure> &measure : m_measures) {
        if (!measure)
            continue;
        double offset = 0;
        for (int c = 0; c < measure->contourCount(); ++c) {
            const double length = measure->contourLength(c);
            if (length >= d) {
                if (const auto tangent = measure->tangentAt(offset + d))
                    return tangent->position;
                return std::nullopt;
            }
            d -= length;
            offset += length;
        }
    }
    // Reached when no contour takes up the distance, for instance when every part is fill-only.
    return m_bounds.center();
}

TextInk::TextInk(int step, std::shared_ptr<const BoardText> text, QPointF offset)
    : InkItem(Kind::text, step)
    , m_text(std::move(text))
    , m_offset(offset)
{
    for (const BoardText::Line &line : m_text->lines())
        m_total += line.width;
}

TextInk::Reveal TextInk::revealAt(double t) const
{
    if (t <= 0)
        return {};
    if (t >= 1 || m_text->lines().empty())
        return { .whole = true };
    Reveal out;
    const bool rtl = m_text->direction() == Qt::RightToLeft;
    double budget = t * m_total;
    for (const BoardText::Line &line : m_text->lines()) {
        if (budget <= 0)
            break;
        const double w = line.width;
        // Widths 100 and 60 at t = 0.75 give a budget of 120: the first line shows whole and the
        // second gets 20 / 60, a third. The 0.001 floor avoids dividing by zero on an empty line.
        const double f = std::clamp(budget / std::max(w, 0.001), 0.0, 1.0);
        const double top = m_offset.y() + line.baseline - line.ascent - 4;
        const double bottom = m_offset.y() + line.baseline + line.descent + 6;
        const double left = m_offset.x() + line.left;
        const double right = left + w;
        const double x0 = rtl ? right - w * f - 2 : left - 4;
        const double x1 = rtl ? right + 4 : left + w * f + 2;
        out.clips.emplace_back(QPointF(x0, top), QPointF(x1, bottom));
        budget -= w;
    }
    return out;
}

std::optional<QPointF> TextInk::penAt(double t) const
{
    const auto &lines = m_text->lines();
    if (lines.empty())
        return bounds().center();
    const bool rtl = m_text->direction() == Qt::RightToLeft;
    double budget = t * m_total;
    for (const BoardText::Line &line : lines) {
        // At t = 0 the budget is 0, so the first line matches and the pen rests where its writing
        // begins.
        if (line.width >= budget) {
            const double x = rtl ? line.left + line.width - budget : line.left + budget;
            return m_offset + QPointF(x, line.baseline);
        }
        budget -= line.width;
    }
    // A budget beyond the last line, as when t is above 1, leaves the pen at the end of the
    // writing, which is the left edge in right-to-left text.
    const BoardText::Line &last = lines.back();
    return m_offset + QPointF(rtl ? last.left : last.left + last.width, last.baseline);
}

FadeInk::FadeInk(int step, std::vector<StrokePart> parts, std::vector<FadeText> texts)
    : InkItem(Kind::fade, step)
    , m_parts(std::move(parts))
    , m_texts(std::move(texts))
{
    for (const StrokePart &part : m_parts)
        m_bounds = m_bounds.united(part.path.boundingRect());
    for (const FadeText &text : m_texts)
        m_bounds = m_bounds.united(QRectF(text.offset, text.text->size()));
}

} // namespace ivra::whiteboard
