/*
 * Fits a label to its room by laying it out for real at one size after another and keeping the
 * first layout that fits. The result carries that layout, so drawing only has to place the
 * finished block and shapes nothing again.
 */
#include "label_fit.h"

#include <ui/text/elide.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>

#include <algorithm>

namespace ivra::kit {

namespace {

// Lays text out in lines of width (one unbounded line when width is 0), each placed by alignment
// on the widest; returns the block's size.
QSizeF layOut(QTextLayout &layout, double width, Qt::LayoutDirection direction, Qt::Alignment alignment)
{
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(direction);
    option.setWrapMode(width > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    if (width <= 0)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double height = 0;
    double widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width is what breaks the line, so its height and advance can be read only
        // afterwards.
        line.setLineWidth(width > 0 ? width : double(0x01000000));
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.horizontalAdvance());
    }
    layout.endLayout();
    // The widest line is known only once all are broken, hence a second pass: beside a widest line
    // of 80, one of 50 moves by 30 to end at the right, or by 15 to be centred.
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        double x = 0;
        if (alignment & Qt::AlignRight)
            x = widest - line.horizontalAdvance();
        else if (alignment & Qt::AlignHCenter)
            x = (widest - line.horizontalAdvance()) / 2;
        line.setPosition(QPointF(x, line.y()));
    }
    return { widest, height };
}

FittedLabel laidOut(const QString &shown, double size, const LabelFit &fit, double width, Qt::LayoutDirection direction)
{
    FittedLabel fitted { shown, size, std::make_shared<QTextLayout>(shown, fit.font(size)), {} };
    fitted.extent = layOut(*fitted.layout, width, direction, fit.lineAlignment);
    return fitted;
}

} // namespace

// The size itself comes first even when it is not on the scale: 20 down to 14 gives 20, 18, 16,
// 14.
QList<double> typeScaleDown(double size, double smallest)
{
    QList<double> sizes { size };
    for (const double step : kTypeScale) {
        if (step < size && step >= smallest)
            sizes.append(step);
    }
    return sizes;
}

void FittedLabel::draw(QPainter &p, const QRectF &box, Qt::Alignment alignment) const
{
    double x = box.left();
    if (alignment & Qt::AlignRight)
        x = box.right() - extent.width();
    else if (alignment & Qt::AlignHCenter)
        x = box.center().x() - extent.width() / 2;
    layout->draw(&p, QPointF(x, box.center().y() - extent.height() / 2));
}

FittedLabel fitLabel(
    const QWidget *owner, const QString &label, const LabelFit &fit, QSizeF room, Qt::LayoutDirection direction)
{
    for (const double size : fit.sizes) {
        FittedLabel line = laidOut(label, size, fit, 0, direction);
        if (line.extent.width() <= room.width())
            return line;
    }
    if (fit.maxLines > 1) {
        for (const double size : fit.sizes) {
            FittedLabel wrapped = laidOut(label, size, fit, room.width(), direction);
            // Word wrap does not break inside a word, so a long word can leave a line wider than
            // the room; the width is therefore checked here too.
            if (wrapped.layout->lineCount() <= fit.maxLines && wrapped.extent.width() <= room.width()
                && wrapped.extent.height() <= room.height())
                return wrapped;
        }
    }
    // The sizes run from largest to smallest and must not be empty, or there is no last one to
    // take.
    const double smallest = fit.sizes.back();
    const QString cut = ui::elidedText(owner, QFontMetricsF(fit.font(smallest)), label, room.width());
    return laidOut(cut, smallest, fit, 0, direction);
}

} // namespace ivra::kit
