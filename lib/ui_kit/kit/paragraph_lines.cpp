/*
 * Breaks a text into a limited number of lines once, in the constructor, and then serves them for
 * reading and drawing. Two layouts may share the work: one holds the wrapped paragraph, the other,
 * made only when the text runs past the limit, holds the shortened last line. The private line()
 * picks between them, so drawing need not know which one a line came from.
 */
#include "paragraph_lines.h"

#include "text_directions.h"

#include <ui/text/elide.h>

#include <QFontMetricsF>
#include <QPainter>

namespace ivra::kit {

namespace {

QTextOption paragraphOption(Qt::LayoutDirection direction)
{
    // Lines are placed one by one at drawing: laid out flush left.
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    return option;
}

} // namespace

ParagraphLines::ParagraphLines(
    const QString &text, const QFont &font, double width, int maxLines, Qt::LayoutDirection interfaceDirection)
    : m_direction(paragraphDirection(text, interfaceDirection))
    , m_layout(text, font)
{
    m_layout.setTextOption(paragraphOption(m_direction));
    m_layout.setCacheEnabled(true);
    m_layout.beginLayout();
    while (m_lines < maxLines) {
        QTextLine next = m_layout.createLine();
        if (!next.isValid())
            break;
        next.setLineWidth(width);
        next.setPosition({});
        ++m_lines;
    }
    // Asks for one line beyond the limit, before endLayout() closes the layout to new lines. That
    // extra line is not counted in m_lines, so it is not shown.
    const bool goesOn = m_lines == maxLines && m_layout.createLine().isValid();
    m_layout.endLayout();
    // With maxLines 0 the extra line may exist while there is no last line to cut.
    if (!goesOn || m_lines == 0)
        return;
    // The last line is what is left of the text, cut to the width; still in the paragraph's
    // direction, so its words keep their places.
    const int start = line(m_lines - 1).textStart();
    const QString rest
        = ui::elidedText(nullptr, QFontMetricsF(font), text.mid(start).trimmed(), width, ui::Elision::Expected);
    // Set only after line() has given the wrapped last line's start: from here on line() answers
    // with the cut one.
    m_cut = std::make_unique<QTextLayout>(rest, font);
    QTextOption option = paragraphOption(m_direction);
    option.setWrapMode(QTextOption::NoWrap);
    m_cut->setTextOption(option);
    m_cut->setCacheEnabled(true);
    m_cut->beginLayout();
    QTextLine cut = m_cut->createLine();
    cut.setLineWidth(width);
    cut.setPosition({});
    m_cut->endLayout();
}

ParagraphLines::~ParagraphLines() = default;

int ParagraphLines::lineCount() const
{
    return m_lines;
}

QTextLine ParagraphLines::line(int i) const
{
    if (m_cut && i == m_lines - 1)
        return m_cut->lineAt(0);
    return m_layout.lineAt(i);
}

QString ParagraphLines::lineText(int i) const
{
    // textStart() counts within the line's own layout, so a cut line must be read from m_cut's
    // text, where it starts over.
    const QTextLine shown = line(i);
    const QString &text = m_cut && i == m_lines - 1 ? m_cut->text() : m_layout.text();
    return text.mid(shown.textStart(), shown.textLength());
}

void ParagraphLines::drawLine(QPainter &p, int i, const QRectF &box, Qt::Alignment alignment) const
{
    const QTextLine shown = line(i);
    double x = 0;
    if (alignment & Qt::AlignRight)
        x = box.width() - shown.horizontalAdvance();
    else if (alignment & Qt::AlignHCenter)
        x = (box.width() - shown.horizontalAdvance()) / 2;
    // A line of ascent 15 and descent 5 in a box 30 high starts 5 below the box's top.
    const double y = (box.height() - shown.ascent() - shown.descent()) / 2;
    shown.draw(&p, box.topLeft() + QPointF(x, y));
}

} // namespace ivra::kit
