/*
 * Measures how far laid-out lines fall short of their font's ascent and descent, and moves them
 * apart to make up for it. Both measuring and moving go through lineShortfall.
 */
#include "font_line.h"

#include <QTextLine>

#include <algorithm>

namespace ivra::kit {

LineShortfall lineShortfall(const QTextLine &line, const QFontMetricsF &font)
{
    // A line taller than its font gives 0, so lines are never pulled together.
    return { std::max(0.0, font.ascent() - line.ascent()), std::max(0.0, font.descent() - line.descent()) };
}

OwnLine ownLine(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    return { line.ascent(), line.descent(), lineShortfall(line, QFontMetricsF(font)) };
}

double holdFontLines(QTextLayout &layout, const QFontMetricsF &font)
{
    double added = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        const LineShortfall shortfall = lineShortfall(line, font);
        // For two lines each short by 3 above and 1 below, the first moves 3, the second 4 + 3 =
        // 7, and 8 is returned.
        line.setPosition(line.position() + QPointF(0, added + shortfall.above));
        added += shortfall.above + shortfall.below;
    }
    return added;
}

} // namespace ivra::kit
