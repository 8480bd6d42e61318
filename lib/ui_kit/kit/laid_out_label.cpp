#include "laid_out_label.h"

#include "text_directions.h"

#include <ui/text/wrapped_text_style.h>

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLine>

#include <algorithm>

namespace ivra::kit {

bool LaidOutLabel::plain() const
{
    // Tabs, line ends, leading or trailing spaces and length variants take turns of QPainter's
    // layout this one does not repeat; they are rare in labels, so QLabel draws them.
    const QString shown = text();
    const bool simpleText = !shown.isEmpty() && shown.trimmed().size() == shown.size() && !shown.contains(u'\t')
        && !shown.contains(u'\n') && !shown.contains(u'\r') && !shown.contains(QChar(0x9c));
    return simpleText && textFormat() == Qt::PlainText && pixmap().isNull() && !movie() && !buddy()
        && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) && isEnabled()
        && frameWidth() == 0 && indent() <= 0 && !style()->inherits("QStyleSheetStyle");
}

void LaidOutLabel::paintEvent(QPaintEvent *event)
{
    if (!plain()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // QLabel's text box and flags, as its paint hands them to QStyle::drawItemText, but for the
    // direction: QLabel takes its first letter's.
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::LayoutDirection direction = paragraphDirection(text(), layoutDirection());
    const int flags = int(QStyle::visualAlignment(direction, alignment())) | (wordWrap() ? Qt::TextWordWrap : 0)
        | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    if (m_text != text() || m_font != painter.font() || m_box != box || m_flags != flags)
        layOut(painter.font(), box, flags);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    if (m_clipped)
        painter.setClipRect(box, Qt::IntersectClip);
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        double x = 0;
        if (flags & Qt::AlignRight)
            x = box.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter)
            x = (box.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(box.x() + x, box.y() + m_yOffset));
    }
}

// As QPainter::drawText lays out a text in a box: as wide as the box when wrapping and unbounded
// otherwise.
void LaidOutLabel::layOut(const QFont &font, const QRect &box, int flags)
{
    m_text = text();
    m_font = font;
    m_box = box;
    m_flags = flags;
    m_layout.clearLayout();
    m_layout.setText(m_text);
    m_layout.setFont(font);
    QTextOption option;
    option.setTextDirection(flags & Qt::TextForceRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(flags & Qt::AlignJustify ? Qt::AlignJustify : Qt::AlignLeft);
    if (!(flags & Qt::TextWordWrap))
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);

    const double lineWidth = flags & Qt::TextWordWrap ? std::max(0, box.width()) : double(0x01000000);
    const double height = ui::layOutLines(m_layout, lineWidth, QFontMetricsF(font).leading(), box.height());
    double width = 0;
    for (int i = 0; i < m_layout.lineCount(); ++i)
        width = std::max(width, m_layout.lineAt(i).naturalTextWidth());

    m_yOffset = 0;
    if (flags & Qt::AlignBottom)
        m_yOffset = box.height() - height;
    else if (flags & Qt::AlignVCenter)
        m_yOffset = (box.height() - height) / 2;
    double x = 0;
    if (flags & Qt::AlignRight)
        x = box.width() - width;
    else if (flags & Qt::AlignHCenter)
        x = (box.width() - width) / 2;
    m_clipped = !QRectF(box).contains(QRectF(box.x() + x, box.y() + m_yOffset, width, height));
}

} // namespace ivra::kit
