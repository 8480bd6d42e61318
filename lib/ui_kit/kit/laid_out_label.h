#pragma once

#include <QLabel>
#include <QTextLayout>

namespace ivra::kit {

// A plain-text label that keeps its text laid out between paints. Over the moving backdrop Qt
// repaints a label wherever a glyph passes under it, and QLabel shapes and breaks its text into
// lines again on each of those paints. This one lays the text out as QLabel's own paint does
// (through QPainter::drawText) once per text, font, box and alignment, and from then on only
// draws the lines, the same pixels (wrapped lines end at the edge, as the app's text style draws
// them). What else QLabel can show (rich or selectable text, a picture, a frame, a shortcut, a
// disabled look, a style sheet) it leaves to QLabel. Unlike QLabel, each line holds its font's
// own ascent and descent (kit::holdFontLines), and the label asks for the room that takes: a
// Hindi line set in the system's Devanagari face keeps the tops of its marks.
class LaidOutLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] bool plain() const;
    // The height holding the lines to their font's adds to QLabel's at this text width (-1: one line).
    [[nodiscard]] int heldHeight(int textWidth) const;
    // What a width leaves the text, without the margins.
    [[nodiscard]] int textWidth(int width) const;
    void layOut(const QFont &font, const QRect &box, int flags);

    // What m_layout was laid out for.
    QString m_text;
    QFont m_font;
    QRect m_box;
    int m_flags = 0;
    QTextLayout m_layout;
    double m_yOffset = 0;
    bool m_clipped = false;
};

} // namespace ivra::kit
