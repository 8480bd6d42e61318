#pragma once

#include "wb_fonts.h"

#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace ivra::whiteboard {

// A text laid out once for the board: its lines placed and measured, ready to be painted and
// revealed line by line. Coordinates are relative to the text's top-left corner.
class BoardText {
public:
    // start follows the text's direction; left and right are absolute.
    enum class Align { start, center, left, right };
    // How wide a wrapped text is: the maximum width, or its longest line.
    enum class WidthBasis { parent, longestLine };

    struct Line {
        double left = 0; // from the text's left edge to the line's ink
        double width = 0;
        double baseline = 0; // from the text's top
        double ascent = 0;
        double descent = 0;
    };

    // Wrapped to maxWidth. With the parent basis the width is the smaller of the unwrapped width
    // and maxWidth, so a text that wraps is exactly maxWidth wide; with the longest-line basis it
    // is the widest line's. Start alignment follows the direction.
    [[nodiscard]] static std::shared_ptr<const BoardText> make(const QString &text, const WbTextStyle &style,
        Qt::LayoutDirection direction, double maxWidth, Align align = Align::start,
        WidthBasis basis = WidthBasis::parent, const QList<QTextLayout::FormatRange> &formats = {});

    [[nodiscard]] double width() const { return m_size.width(); }
    [[nodiscard]] double height() const { return m_size.height(); }
    [[nodiscard]] QSizeF size() const { return m_size; }
    [[nodiscard]] const std::vector<Line> &lines() const { return m_lines; }
    [[nodiscard]] Qt::LayoutDirection direction() const { return m_direction; }
    [[nodiscard]] const WbTextStyle &style() const { return m_style; }
    [[nodiscard]] const QTextLayout &layout() const { return m_layout; }

    BoardText(const QString &text, const WbTextStyle &style, Qt::LayoutDirection direction);

private:
    QTextLayout m_layout;
    WbTextStyle m_style;
    Qt::LayoutDirection m_direction;
    std::vector<Line> m_lines;
    QSizeF m_size;
};

} // namespace ivra::whiteboard
