#include "board_text.h"

#include <QTextOption>

#include <algorithm>

namespace ivra::whiteboard {

namespace {

// QTextLayout breaks lines only at the Unicode line separator.
QString withLineSeparators(QString text)
{
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

} // namespace

BoardText::BoardText(const QString &text, const WbTextStyle &style, Qt::LayoutDirection direction)
    : m_layout(withLineSeparators(text), style.font)
    , m_style(style)
    , m_direction(direction)
{
}

std::shared_ptr<const BoardText> BoardText::make(const QString &text, const WbTextStyle &style,
    Qt::LayoutDirection direction, double maxWidth, Align align, WidthBasis basis,
    const QList<QTextLayout::FormatRange> &formats)
{
    auto out = std::make_shared<BoardText>(text, style, direction);
    QTextLayout &layout = out->m_layout;
    // Ranges of their own colour or weight (line separators keep every index in place).
    layout.setFormats(formats);
    QTextOption option;
    option.setTextDirection(direction);
    // Lines are placed here, each at its own left edge; Qt must not align them again.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    maxWidth = std::max(0.0, maxWidth);
    layout.beginLayout();
    double widest = 0;
    int lineCount = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(maxWidth);
        widest = std::max(widest, line.naturalTextWidth());
        ++lineCount;
    }
    layout.endLayout();
    const int hardLines = int(layout.text().count(QChar::LineSeparator)) + 1;
    const double width = lineCount > hardLines && basis == WidthBasis::parent ? maxWidth : std::min(widest, maxWidth);

    double y = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        const double a = line.ascent();
        const double d = line.descent();
        // A line height multiple spreads the extra space over ascent and descent alike.
        const double lineHeight = style.height ? style.fontSize * *style.height : a + d;
        const double scale = a + d > 0 ? lineHeight / (a + d) : 1.0;
        const double w = line.naturalTextWidth();
        const double slack = width - w;
        const bool flush = align == Align::right || (align == Align::start && direction == Qt::RightToLeft);
        const double left = align == Align::center ? slack / 2 : flush ? slack : 0.0;
        line.setPosition(QPointF(left, y + a * scale - a));
        out->m_lines.push_back({ left, w, y + a * scale, a * scale, d * scale });
        y += lineHeight;
    }
    out->m_size = QSizeF(width, y);
    return out;
}

} // namespace ivra::whiteboard
