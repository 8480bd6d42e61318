/*
 * Paints the streak as a number row, a row of seven dots, and a small view that stacks both
 * between a title and a phase line. The two rows report a height first, and the view feeds those
 * heights to the stack before giving each row its box. Height and painting share the same style
 * and measuring helpers, so a change to one must keep the other in step. Positions are worked out
 * left to right and flipped last through the canvas's mirror.
 */
#include "views.h"

#include <model/palette.h>

#include <QRadialGradient>

namespace ivra::widgets {

namespace {

// Used for both measuring and painting labels. The text is 0.72 of the dot, but at least 8: a dot
// of 12 gives 8.64, a dot of 10 gives 8 instead of 7.2.
IvraTextStyle labelStyle(qreal size)
{
    return {
        .size = std::max<qreal>(size * 0.72, 8), .weight = QFont::Bold, .color = ivraWithOpacity(Qt::white, 0.55)
    };
}

// A soft halo of colour around a circle, standing in for a shadow of that radius.
void paintGlow(QPainter &painter, const QPointF &centre, qreal circleRadius, qreal blur, const QColor &color)
{
    QRadialGradient halo(centre, circleRadius + blur);
    // The colour holds up to the circle's edge and fades beyond it. A 6.5 radius with a blur of 3
    // puts that edge at 6.5 / 9.5, about 0.68. The pen and brush stay changed, so the caller sets
    // its own brush afterwards.
    const qreal inner = circleRadius / (circleRadius + blur);
    halo.setColorAt(0, color);
    halo.setColorAt(inner, color);
    halo.setColorAt(1, ivraWithOpacity(color, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, circleRadius + blur, circleRadius + blur);
}

} // namespace

qreal IvraDots::height() const
{
    if (!showLabels)
        return size;
    // One sample letter stands for all labels, so the height doesn't depend on the days shown. The
    // 3 is the same gap that paint() leaves under the dot.
    return size + 3 + IvraTextBlock(QStringLiteral("M"), labelStyle(size), 100).size().height();
}

void IvraDots::paint(const IvraCanvas &canvas) const
{
    QPainter &painter = canvas.painter;
    const IvraMirror mirror = canvas.mirror();
    const IvraStreak &s = streak;
    QList<IvraTextBlock> labels;
    qreal cellWidth = size;
    for (int i = 0; i < 7 && showLabels; ++i) {
        labels << IvraTextBlock(s.labels.value(i), labelStyle(size), canvas.rect.width() / 7);
        // Every cell takes the width of the widest label, which keeps the dots evenly spaced.
        cellWidth = std::max(cellWidth, labels.last().size().width());
    }
    // Six flexible spacers of at least 2 share what the cells leave of the row.
    const qreal gap = std::max<qreal>(2, (canvas.rect.width() - 7 * cellWidth) / 6);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 7; ++i) {
        // With a width of 126 and cells of 13, the gap is (126 - 91) / 6, about 5.83, and the
        // seventh cell ends exactly at the right edge.
        const QRectF cell(canvas.rect.left() + i * (cellWidth + gap), canvas.rect.top(), cellWidth, height());
        const QRectF box = mirror(QRectF(cell.center().x() - size / 2, cell.top(), size, size));
        const bool lit = s.lit[size_t(i)];
        if (lit) {
            // The halo is also filled under the circle, so it has to come before the disc.
            paintGlow(painter, box.center(), size / 2, 3, ivraWithOpacity(IvraPalette::amber(), 0.55));
            painter.setBrush(IvraPalette::amber());
            painter.drawEllipse(box);
            // An unlit today gets a gold ring while the phase is open or evening; other unlit
            // days, and today in any other phase, get the faint disc.
            ivraDrawSymbol(painter, box, IvraSymbol::checkmark, size * 0.52, IvraPalette::indigo());
        } else if (i == 6 && (s.phase == IvraPhase::open || s.phase == IvraPhase::evening)) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(IvraPalette::gold(), 1.6));
            painter.drawEllipse(box.adjusted(0.8, 0.8, -0.8, -0.8));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ivraWithOpacity(Qt::white, 0.14));
            painter.drawEllipse(box);
        }
        painter.setPen(Qt::NoPen);
        if (showLabels) {
            const IvraTextBlock &label = labels[i];
            const QRectF labelBox = mirror(QRectF(cell.center().x() - label.size().width() / 2, cell.top() + size + 3,
                label.size().width(), label.size().height()));
            label.paint(painter, labelBox, canvas.rtl);
        }
    }
    painter.restore();
}

namespace {

struct NumberParts {
    IvraTextBlock flame;
    IvraTextBlock count;
    IvraTextBlock unit;
};

// The flame and unit are measured first and the count gets what is left, less 8 for the two gaps
// of 4 that paint() adds. At a size of 38 the flame is 26.6 and the unit 13.68.
NumberParts numberParts(const IvraStreakNumber &number, qreal width)
{
    const IvraStreak &s = number.streak;
    const QString unitKey = s.count == 1 ? QStringLiteral("unit1") : QStringLiteral("unit");
    IvraTextBlock flame(QStringLiteral("🔥"),
        { .size = number.big * 0.7, .weight = QFont::Normal, .design = IvraDesign::standard }, width);
    IvraTextBlock unit(number.text.text(unitKey),
        { .size = number.big * 0.36, .weight = QFont::Bold, .color = ivraWithOpacity(Qt::white, 0.8) }, width / 2);
    const qreal left = width - flame.size().width() - unit.size().width() - 8;
    IvraTextBlock count(QString::number(s.count), { .size = number.big, .weight = kHeavy, .minScale = 0.6 }, left);
    return { flame, count, unit };
}

} // namespace

qreal IvraStreakNumber::height() const
{
    // A width of 1000 leaves ample room, so this is the height of the row with its count at full
    // size.
    const NumberParts parts = numberParts(*this, 1000);
    // The parts share a baseline, so the tallest part alone isn't enough. Heights of 30 and 28
    // with baselines at 24 and 20 need 24 + 8 = 32.
    const qreal ascent
        = std::max({ parts.flame.lastBaseline(), parts.count.lastBaseline(), parts.unit.lastBaseline() });
    const qreal descent = std::max({ parts.flame.size().height() - parts.flame.lastBaseline(),
        parts.count.size().height() - parts.count.lastBaseline(),
        parts.unit.size().height() - parts.unit.lastBaseline() });
    return ascent + descent;
}

void IvraStreakNumber::paint(const IvraCanvas &canvas) const
{
    const NumberParts parts = numberParts(*this, canvas.rect.width());
    const qreal baseline = canvas.rect.top()
        + std::max({ parts.flame.lastBaseline(), parts.count.lastBaseline(), parts.unit.lastBaseline() });
    const IvraMirror mirror = canvas.mirror();
    qreal x = canvas.rect.left();
    const auto place = [&](const IvraTextBlock &block, const QColor &color) {
        const QRectF box(x, baseline - block.lastBaseline(), block.size().width(), block.size().height());
        block.paint(canvas.painter, mirror(box), canvas.rtl, color);
        // Each call moves x on, so the order of the calls below is the reading order.
        x += block.size().width() + 4;
    };
    // The dimming for a count of zero is confined to the flame; restoring before the count keeps
    // the texts at full strength.
    canvas.painter.save();
    canvas.painter.setOpacity(streak.count == 0 ? 0.45 : 1);
    place(parts.flame, Qt::white);
    canvas.painter.restore();
    place(parts.count, Qt::white);
    place(parts.unit, ivraWithOpacity(Qt::white, 0.8));
}

void IvraStreakSmallView::paint(const IvraCanvas &canvas) const
{
    const IvraText text = input.text();
    // Made once and handed to the number and dots, so they and the phase line agree on the same
    // streak.
    const IvraStreak streak = input.streak();
    const IvraPhaseLine line = text.phaseLine(streak.phase);
    const QRectF &r = canvas.rect;
    const IvraTextBlock title(text.text(QStringLiteral("streak")),
        { .size = 13, .weight = QFont::Bold, .color = ivraWithOpacity(Qt::white, 0.78) }, r.width());
    const IvraStreakNumber number { streak, text, 38 };
    const IvraDots dots { streak, 13, false };
    const IvraTextBlock phase(line.title,
        { .size = 11.5, .weight = QFont::Bold, .color = line.color, .lines = 2, .minScale = 0.8 }, r.width());

    const QList<qreal> tops
        = ivraStackTops({ title.size().height(), number.height(), dots.height(), phase.size().height() },
            { { 0, 2 }, { 1, 4 }, { 2, 6 } }, r.top(), r.height());
    const IvraMirror mirror = canvas.mirror();
    title.paint(canvas.painter, mirror(QRectF(r.left(), tops[0], r.width(), title.size().height())), canvas.rtl);
    number.paint(canvas.within(QRectF(r.left(), tops[1], r.width(), number.height())));
    dots.paint(canvas.within(QRectF(r.left(), tops[2], r.width(), dots.height())));
    phase.paint(canvas.painter, mirror(QRectF(r.left(), tops[3], r.width(), phase.size().height())), canvas.rtl);
}

} // namespace ivra::widgets
