/*
 * Paints a badge over a title and subtitle, and a symbol on a round plate. The first view measures
 * its texts, stacks the heights, then draws. In the second, the plate goes down before the symbol,
 * which would otherwise be tinted by it.
 */
#include "views.h"

#include <model/palette.h>

#include <QRadialGradient>

namespace ivra::widgets {

void IvraSnapSmallView::paint(const IvraCanvas &canvas) const
{
    const IvraText text { payload };
    QPainter &painter = canvas.painter;
    const QRectF &r = canvas.rect;
    const IvraMirror mirror = canvas.mirror();
    const IvraTextBlock title(
        text.text(QStringLiteral("snap")), { .size = 16.5, .weight = kHeavy, .lines = 2, .minScale = 0.8 }, r.width());
    const IvraTextBlock subtitle(text.text(QStringLiteral("snap2")),
        { .size = 11.5, .weight = QFont::DemiBold, .color = ivraWithOpacity(Qt::white, 0.72), .minScale = 0.8 },
        r.width());
    // The tops come back in the order of the heights: badge, title, subtitle.
    const QList<qreal> tops = ivraStackTops(
        { 54, title.size().height(), subtitle.size().height() }, { { 0, 6 }, { 1, 3 } }, r.top(), r.height());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The badge is narrower than the row, so it has to be flipped for right-to-left; the texts
    // fill the row and just take the flag.
    const QRectF badge = mirror(QRectF(r.left(), tops[0], 54, 54));
    const QColor cyan = IvraPalette::cyan();
    // The badge's shadow: cyan at 35 % fading out over 8 points.
    QRadialGradient shadow(badge.center(), 27 + 8);
    // Stops are fractions of the 35-point radius, so 27 / 35 is the badge's edge and the fade
    // starts there.
    shadow.setColorAt(27.0 / 35, ivraWithOpacity(cyan, 0.35));
    shadow.setColorAt(1, ivraWithOpacity(cyan, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(badge.center(), 35, 35);
    painter.setBrush(ivraWithOpacity(cyan, 0.2));
    painter.drawEllipse(badge);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ivraWithOpacity(cyan, 0.55), 1.5));
    // Inset by half the pen width, which keeps the 1.5-point ring inside the 54-point badge.
    painter.drawEllipse(badge.adjusted(0.75, 0.75, -0.75, -0.75));
    ivraDrawSymbol(painter, badge, IvraSymbol::docViewfinder, 25, cyan);
    painter.restore();

    title.paint(painter, QRectF(r.left(), tops[1], r.width(), title.size().height()), canvas.rtl);
    subtitle.paint(painter, QRectF(r.left(), tops[2], r.width(), subtitle.size().height()), canvas.rtl);
}

void IvraAccessoryBackground::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ivraWithOpacity(kIvraTint, 0.15));
    // The shorter side sets the diameter: a 60 by 50 rect gets a centred circle of 50.
    const qreal side = std::min(rect.width(), rect.height());
    painter.drawEllipse(QRectF(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side)));
    painter.restore();
}

void IvraSnapCircularView::paint(const IvraCanvas &canvas) const
{
    IvraAccessoryBackground().paint(canvas.painter, canvas.rect);
    const qreal size = ivraSymbolSize(22);
    ivraDrawSymbol(canvas.painter, QRectF(canvas.rect.center() - QPointF(size / 2, size / 2), QSizeF(size, size)),
        IvraSymbol::docViewfinder, 22, kIvraTint);
}

} // namespace ivra::widgets
