#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QRectF;

namespace ivra::kit {

// A text from the student or the server (a title, a question) wrapped into at most maxLines lines
// of a width, the last one cut with an ellipsis at the text's own end when the text goes on. It
// is laid out as one paragraph in the direction it reads in (paragraphDirection), so every line
// keeps that direction: the second line of an Arabic title that opens with a formula still reads
// right to left, whatever letter that line starts with.
class ParagraphLines {
public:
    ParagraphLines(
        const QString &text, const QFont &font, double width, int maxLines, Qt::LayoutDirection interfaceDirection);
    ~ParagraphLines();
    ParagraphLines(const ParagraphLines &) = delete;
    ParagraphLines &operator=(const ParagraphLines &) = delete;

    [[nodiscard]] int lineCount() const;
    [[nodiscard]] Qt::LayoutDirection direction() const { return m_direction; }
    // The text of line i as laid out, the ellipsis included on a cut last line.
    [[nodiscard]] QString lineText(int i) const;
    // Draws line i in the painter's font and pen, vertically centred in box and flush with its
    // left or right edge or centred (alignment's horizontal part, taken as absolute).
    void drawLine(QPainter &p, int i, const QRectF &box, Qt::Alignment alignment) const;

private:
    [[nodiscard]] QTextLine line(int i) const;

    Qt::LayoutDirection m_direction;
    QTextLayout m_layout;
    int m_lines = 0; // lines of m_layout shown; the cut last line, when there is one, is m_cut's
    std::unique_ptr<QTextLayout> m_cut;
};

} // namespace ivra::kit
