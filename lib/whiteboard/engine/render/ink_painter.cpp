/*
 * Draws one item at progress t by branching on its kind, and a whole board by painting each item
 * at progress 1. Strokes and texts work out their own share through revealAt, and the functions
 * here turn that into fills, partial paths or clip rectangles. Fade items have no such query, so
 * their progress becomes the opacity of an offscreen layer. Board items are painted in list order,
 * so later ones cover earlier ones.
 */
#include "ink_painter.h"

#include "board_layout.h"
#include "ink_item.h"
#include "wb_palette.h"

#include <QImage>
#include <QPainter>

namespace ivra::whiteboard {

namespace {

QPen strokePen(const StrokePart &part)
{
    QPen pen(part.color, part.width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void paintStroke(QPainter &painter, const StrokeInk &item, double t)
{
    const StrokeInk::Reveal reveal = item.revealAt(t);
    // The fills of all parts go down before any outline, so no fill covers a neighbouring part's
    // line.
    if (reveal.fill > 0) {
        for (const StrokePart &part : item.parts()) {
            if (part.fill)
                painter.fillPath(part.path, withAlpha(*part.fill, reveal.fill));
        }
    }
    // drawPath also fills with the current brush, so a brush left over from the caller would flood
    // the outlines.
    painter.setBrush(Qt::NoBrush);
    double budget = reveal.budget;
    // Two parts of length 100 and 50 at outline 0.8 share a budget of 120: the first is drawn
    // whole, the second up to 20. Once the outline is complete the budget is ignored, so rounding
    // cannot clip the last part.
    for (size_t i = 0; i < item.parts().size() && (reveal.outline >= 1 || budget > 0); ++i) {
        const StrokePart &part = item.parts()[i];
        if (!part.stroke)
            continue;
        painter.setPen(strokePen(part));
        // Only stroked parts have a measure, so this must stay below the stroke test.
        const double length = item.measure(i)->length();
        if (reveal.outline >= 1 || budget >= length)
            painter.drawPath(part.path);
        else
            painter.drawPath(item.measure(i)->extractPath(0, budget));
        budget -= length;
    }
}

void drawText(QPainter &painter, const BoardText &text, QPointF offset)
{
    painter.setPen(text.style().color.isValid() ? text.style().color : kWbInk);
    text.layout().draw(&painter, offset);
}

void paintText(QPainter &painter, const TextInk &item, double t)
{
    const TextInk::Reveal reveal = item.revealAt(t);
    if (reveal.whole) {
        drawText(painter, item.text(), item.offset());
        return;
    }
    for (const QRectF &clip : reveal.clips) {
        // Clips are intersected with the current one. Without save and restore the second line's
        // clip would be cut by the first line's as well.
        painter.save();
        painter.setClipRect(clip, Qt::IntersectClip);
        drawText(painter, item.text(), item.offset());
        painter.restore();
    }
}

void paintFadeContent(QPainter &painter, const FadeInk &item)
{
    for (const StrokePart &part : item.parts()) {
        if (part.fill)
            painter.fillPath(part.path, *part.fill);
    }
    painter.setBrush(Qt::NoBrush);
    for (const StrokePart &part : item.parts()) {
        // Qt draws a pen of width 0 as a one-pixel line, so such parts have to be skipped
        // explicitly.
        if (!part.stroke || part.width <= 0)
            continue;
        painter.setPen(strokePen(part));
        painter.drawPath(part.path);
    }
    for (const FadeText &text : item.texts())
        drawText(painter, *text.text, text.offset);
}

// While fading in, the item is drawn into a layer of its own that is then laid on at opacity
// t, so overlapping fills and strokes fade as one picture.
void paintFade(QPainter &painter, const FadeInk &item, double t)
{
    if (t >= 1) {
        paintFadeContent(painter, item);
        return;
    }
    const QTransform toDevice = painter.worldTransform();
    // The margin of 6 leaves room for the pen's half width, which the bounds leave out. The area
    // is in device pixels, rounded outwards.
    const QRect area = toDevice.mapRect(item.bounds().adjusted(-6, -6, 6, 6)).toAlignedRect();
    if (area.isEmpty())
        return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the finished layer is drawn.
        QPainter layerPainter(&layer);
        layerPainter.setRenderHints(painter.renderHints());
        // The left factor applies first: points go to device space, then shift so that the area's
        // corner lands on the image's (0, 0).
        layerPainter.setWorldTransform(toDevice * QTransform::fromTranslate(-area.left(), -area.top()));
        paintFadeContent(layerPainter, item);
    }
    painter.save();
    // The layer is already in device pixels, so drawing it under the old transform would scale it
    // twice. Opacity multiplies whatever the caller had set.
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * t);
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}

} // namespace

void paintInk(QPainter &painter, const InkItem &item, double t)
{
    if (t <= 0)
        return;
    // The casts rely on each subclass passing its own Kind to the base constructor.
    switch (item.kind()) {
    case InkItem::Kind::stroke:
        paintStroke(painter, static_cast<const StrokeInk &>(item), t);
        break;
    case InkItem::Kind::text:
        paintText(painter, static_cast<const TextInk &>(item), t);
        break;
    case InkItem::Kind::fade:
        paintFade(painter, static_cast<const FadeInk &>(item), t);
        break;
    }
}

void paintAllInk(QPainter &painter, const BoardLayout &layout)
{
    for (const InkItemPtr &item : layout.items)
        paintInk(painter, *item, 1);
}

} // namespace ivra::whiteboard
