#pragma once

#include "font_line.h"
#include "paint_picture.h"

#include <i18n/text_style.h>

#include <QStringList>
#include <QWidget>

#include <vector>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::kit {

struct IvraKineticTextStyle {
    int staggerMs = 45; // between one piece's entrance and the next
    int fadeMs = 300;
    int riseMs = 460;
    double rise = 18; // px below its place where a piece starts
    double wordGap = 0.27; // of the font size
    double lineGap = 2;
};

// How a text splits for its entrance and the gap between the pieces.
struct KineticPieces {
    QStringList pieces;
    double spacing = 0;
};

// Words when the text has a space (a piece in an isolate stays one word); else its letters
// (grapheme clusters) when they may stand alone in this direction; else the whole text, so one
// Arabic word never splits.
[[nodiscard]] KineticPieces kineticPieces(const QString &text, double fontSize, Qt::LayoutDirection direction);

// Where piece index is elapsedMs after the entrance began.
struct KineticFrame {
    double opacity = 0;
    double offsetY = 0; // px below its place
};
[[nodiscard]] KineticFrame kineticFrame(int index, double elapsedMs, const IvraKineticTextStyle &style = {});

// A title that rises into view piece by piece, the pieces in a wrapping row (centred or from
// the start side) with 2 px between lines.
class IvraKineticText final : public QWidget {
    Q_OBJECT
public:
    IvraKineticText(QWidget *parent, QString text, i18n::IvraTextStyle style, bool centre = false);

    // Replaces the text and plays the entrance again.
    void setText(const QString &text);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] const QStringList &pieces() const { return m_pieces.pieces; }
    [[nodiscard]] int entranceMs() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Places the pieces in rows no wider than width; returns their boxes and the total height.
    [[nodiscard]] std::vector<QRectF> place(double width, double *height) const;
    [[nodiscard]] double lineHeight() const;
    // Where piece i's baseline lies in a row: its line, held to the font's own, centred on the row.
    [[nodiscard]] double baseline(size_t i) const;
    // Measures how far the pieces' glyphs reach above and below the rows.
    void measureInk();
    void paintPieces(QPainter &p, double elapsedMs) const;
    void split();
    void relayout();
    void restart();

    const IvraKineticTextStyle m_st;
    QString m_text;
    i18n::IvraTextStyle m_style;
    bool m_centre;
    KineticPieces m_pieces;
    std::vector<double> m_widths;
    std::vector<OwnLine> m_lines; // each piece's, as Qt sets it
    // A tight line height leaves Arabic letters reaching past the rows: the widget grows by that much.
    double m_inkAbove = 0;
    double m_inkBelow = 0;
    std::vector<QRectF> m_boxes;
    ui::AnimationController *m_entrance;
    PaintPicture m_resting; // the pieces in place, once the entrance is over
};

} // namespace ivra::kit
