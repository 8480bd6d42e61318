/*
 * Draws the streak on the lock screen in three shapes: a ring around a flame and a number, a block
 * of two text rows with seven day dots, and a single line. Each view takes a streak from its input
 * when it paints, so count, phase and dots in one picture agree. All of them draw in the one tint,
 * so the phase is told by line style, opacity and wording rather than by colour.
 */
#include "views.h"

namespace ivra::widgets {

namespace {

QString countText(const IvraStreak &streak)
{
    return QString::number(streak.count);
}

} // namespace

void IvraStreakCircularView::paint(const IvraCanvas &canvas) const
{
    const IvraStreak streak = input.streak();
    QPainter &painter = canvas.painter;
    const QRectF &r = canvas.rect;
    IvraAccessoryBackground().paint(painter, r);

    // The largest circle centred in the rect, pulled in because a pen straddles its path: for a
    // side of 76 the circle is 71 across, and the 3 wide pen ends 1 inside the edge.
    const qreal side = std::min(r.width(), r.height());
    const QRectF circle
        = QRectF(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side)).adjusted(2.5, 2.5, -2.5, -2.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Solid means kept and dashed means still to be done today; the other phases, lost and signed
    // out, get no ring.
    if (streak.phase == IvraPhase::kept) {
        painter.setPen(QPen(kIvraTint, 3));
        painter.drawEllipse(circle);
    } else if (streak.phase == IvraPhase::open || streak.phase == IvraPhase::evening) {
        // Round caps add half the pen width to both ends of a dash, so the gap that is seen is 4 -
        // 2.5 = 1.5.
        QPen dashed(kIvraTint, 2.5, Qt::CustomDashLine, Qt::RoundCap);
        // Dash lengths are in units of the pen width: 2.5 on, 4 off.
        dashed.setDashPattern({ 1, 4 / 2.5 });
        painter.setOpacity(0.75);
        painter.setPen(dashed);
        painter.drawEllipse(circle);
    }
    painter.restore();

    const qreal flameSize = ivraSymbolSize(14);
    const IvraTextBlock count(countText(streak), { .size = 18, .weight = kHeavy, .color = kIvraTint, .minScale = 0.5 },
        std::max<qreal>(r.width() - 12, 1));
    // The number is tucked 1 under the flame's box. The same 1 is taken off where the number is
    // placed, and both must change together or the pair is no longer centred.
    const qreal height = flameSize - 1 + count.size().height();
    const qreal top = r.center().y() - height / 2;
    ivraDrawSymbol(
        painter, QRectF(r.center().x() - flameSize / 2, top, flameSize, flameSize), IvraSymbol::flame, 14, kIvraTint);
    count.paint(painter,
        QRectF(r.center().x() - count.size().width() / 2, top + flameSize - 1, count.size().width(),
            count.size().height()),
        false);
}

void IvraStreakRectangularView::paint(const IvraCanvas &canvas) const
{
    const IvraText text = input.text();
    const IvraStreak streak = input.streak();
    QPainter &painter = canvas.painter;
    const QRectF &r = canvas.rect;
    const IvraMirror mirror = canvas.mirror();

    const qreal flameSize = ivraSymbolSize(13);
    // Only a count of exactly 1 takes the singular; 0 uses the plural text.
    const QString unit = text.text(streak.count == 1 ? QStringLiteral("unit1") : QStringLiteral("unit"));
    const IvraTextBlock count(countText(streak) + u' ' + unit, { .size = 16, .weight = kHeavy, .color = kIvraTint },
        r.width() - flameSize - 4);
    const IvraTextBlock phase(text.phaseLine(streak.phase).title,
        { .size = 12, .weight = QFont::DemiBold, .color = kIvraTint, .minScale = 0.75 }, r.width());
    const qreal rowHeight = std::max(flameSize, count.size().height());
    // Two rows and the dots of 7, with gaps of 2 between them; this sum must match the steps by
    // which y moves below, or the block sits off centre.
    const qreal total = rowHeight + 2 + phase.size().height() + 2 + 7;
    qreal y = r.top() + std::max<qreal>(0, (r.height() - total) / 2);

    ivraDrawSymbol(painter, mirror(QRectF(r.left(), y + (rowHeight - flameSize) / 2, flameSize, flameSize)),
        IvraSymbol::flame, 13, kIvraTint);
    count.paint(painter,
        mirror(QRectF(r.left() + flameSize + 4, y + (rowHeight - count.size().height()) / 2, count.size().width(),
            count.size().height())),
        canvas.rtl);
    y += rowHeight + 2;
    // The lower opacity is held to the phase line, so the dots after it are drawn at full
    // strength.
    painter.save();
    painter.setOpacity(0.9);
    phase.paint(painter, QRectF(r.left(), y, r.width(), phase.size().height()), canvas.rtl);
    painter.restore();
    y += phase.size().height() + 2;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 7; ++i) {
        // Dots stand 11 apart, so the seventh starts at 66 and the row is 73 wide; mirrored, the
        // first dot is the rightmost.
        const QRectF dot = mirror(QRectF(r.left() + i * (7 + 4), y, 7, 7));
        if (streak.lit[size_t(i)]) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kIvraTint);
            painter.drawEllipse(dot);
        } else {
            painter.setBrush(Qt::NoBrush);
            QColor faint = kIvraTint;
            faint.setAlphaF(0.55f);
            painter.setPen(QPen(faint, 1.2));
            // Half the pen width of 1.2 is taken off each side, so an outlined dot is 7 across
            // like a filled one.
            painter.drawEllipse(dot.adjusted(0.6, 0.6, -0.6, -0.6));
        }
    }
    painter.restore();
}

QString IvraStreakInlineView::label() const
{
    const IvraText text = input.text();
    const IvraStreak streak = input.streak();
    QString word;
    // Phases are listed without a default; a new one needs its own case here, or the label ends
    // after the separator.
    switch (streak.phase) {
    case IvraPhase::kept:
        word = text.text(QStringLiteral("keptShort"));
        break;
    case IvraPhase::open:
    case IvraPhase::evening:
        word = text.text(QStringLiteral("keepShort"));
        break;
    case IvraPhase::lost:
        word = text.text(QStringLiteral("startShort"));
        break;
    case IvraPhase::signedOut:
        word = text.text(QStringLiteral("signIn"));
        break;
    }
    return countText(streak) + QStringLiteral(" · ") + word;
}

void IvraStreakInlineView::paint(const IvraCanvas &canvas) const
{
    const QRectF &r = canvas.rect;
    const IvraMirror mirror = canvas.mirror();
    const qreal iconSize = ivraSymbolSize(15);
    const IvraTextBlock text(label(), { .size = 15, .weight = QFont::DemiBold, .color = kIvraTint, .minScale = 0.8 },
        r.width() - iconSize - 4);
    const qreal width = iconSize + 4 + text.size().width();
    // Icon, gap and text are centred as one group; a group wider than the rect starts at its left
    // edge instead.
    const qreal left = r.left() + std::max<qreal>(0, (r.width() - width) / 2);
    ivraDrawSymbol(canvas.painter, mirror(QRectF(left, r.center().y() - iconSize / 2, iconSize, iconSize)),
        IvraSymbol::flame, 15, kIvraTint);
    text.paint(canvas.painter,
        mirror(QRectF(
            left + iconSize + 4, r.center().y() - text.size().height() / 2, text.size().width(), text.size().height())),
        canvas.rtl);
}

} // namespace ivra::widgets
