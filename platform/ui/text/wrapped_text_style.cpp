/*
 * Draws wrapped, flush-right text itself and leaves other text to the base style. drawItemText()
 * settles the direction, asks needsMending(), then has layOutLines() break and stack the lines
 * before it moves each to the right edge and paints. useWrappedTextStyle() installs the style and
 * needs the QApplication to exist already.
 */
#include "wrapped_text_style.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace ivra::ui {

namespace {

// The direction the text is laid out in: a label forces its text's own.
Qt::LayoutDirection directionOf(const QPainter &painter, int flags, const QString &text)
{
    if (flags & Qt::TextForceRightToLeft)
        return Qt::RightToLeft;
    if (flags & Qt::TextForceLeftToRight)
        return Qt::LeftToRight;
    if (painter.layoutDirection() == Qt::LayoutDirectionAuto)
        return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    return painter.layoutDirection();
}

// Mnemonics and tab stops are laid out by Qt alone; so is anything not wrapped or not flush right.
bool needsMending(Qt::LayoutDirection direction, int flags, const QString &text)
{
    // Swaps left and right for right-to-left text unless Qt::AlignAbsolute is set. Flags with no
    // horizontal alignment count as left, so they become flush right there.
    const int visual = QStyle::visualAlignment(direction, Qt::Alignment(flags));
    return (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) && (visual & Qt::AlignRight)
        && !(flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextJustificationForced))
        && !text.contains(u'\t');
}

} // namespace

WrappedTextStyle::WrappedTextStyle(const QString &key, QObject *owner)
    : QProxyStyle(key)
{
    setParent(owner);
}

void WrappedTextStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
    bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    const Qt::LayoutDirection direction = directionOf(*painter, flags, text);
    if (text.isEmpty() || !needsMending(direction, flags, text)) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    // Laid out as QPainter::drawText lays it out, lines on whole pixels.
    const QString laidOut = QString(text).replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, painter->font(), painter->device());
    // Left, because the lines are moved to the right edge by hand below; right alignment here
    // would shift them twice.
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(flags & Qt::TextWrapAnywhere ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(painter->font(), painter->device()).leading();
    // An infinite limit lays out every line, as the full height is needed to align the block
    // vertically.
    const double height = layOutLines(layout, rect.width(), leading, std::numeric_limits<double>::infinity());
    // Flush right: the advance leaves out the spaces a wrapped line ends in.
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        line.setPosition(QPointF(rect.width() - line.horizontalAdvance(), line.y()));
    }

    // Text taller than the box overflows: centred, 30 in a box of 20 starts 5 above its top.
    double top = rect.top();
    if (flags & Qt::AlignBottom)
        top += rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    painter->save();
    if (textRole != QPalette::NoRole)
        painter->setPen(QPen(palette.brush(textRole), painter->pen().widthF()));
    if (!(flags & Qt::TextDontClip))
        painter->setClipRect(rect, Qt::IntersectClip);
    layout.draw(painter, QPointF(rect.left(), top));
    painter->restore();
}

double layOutLines(QTextLayout &layout, double lineWidth, double leading, double maxHeight)
{
    double height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        // Tested after the line is placed, so the line that crosses the limit is kept and counted.
        if (height >= maxHeight)
            break;
    }
    layout.endLayout();
    return height;
}

void useWrappedTextStyle()
{
    // Passes on the present style's name, not the object: the proxy builds its own base from it,
    // so it does not depend on the style that setStyle() replaces.
    QApplication::setStyle(new WrappedTextStyle(QApplication::style()->name(), qApp));
}

} // namespace ivra::ui
