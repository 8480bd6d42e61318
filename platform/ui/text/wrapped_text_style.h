#pragma once

#include <QProxyStyle>

class QTextLayout;

namespace ivra::ui {

// The application style, but for wrapped text drawn flush right (a label in a right-to-left
// window): Qt 6.4 sets each line that ends in a space one space's width left of the edge, so a
// line that fills its box loses its start. Here every line ends at the edge.
class WrappedTextStyle final : public QProxyStyle {
public:
    // owner: its parent; the application for its own style (as QApplication::setStyle would make it).
    WrappedTextStyle(const QString &key, QObject *owner);

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
        const QString &text, QPalette::ColorRole textRole) const override;
};

// Lays out the lines of layout (its text and options set) as QPainter::drawText does in a box:
// lineWidth wide, on whole pixels, a font's leading apart, each at x 0; none after the one that
// reaches maxHeight. Returns the lines' height.
double layOutLines(QTextLayout &layout, double lineWidth, double leading, double maxHeight);

// Gives the application the style above over the style it has.
void useWrappedTextStyle();

} // namespace ivra::ui
