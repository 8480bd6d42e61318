#pragma once

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <functional>
#include <memory>

class QPainter;
class QWidget;

namespace ivra::kit {

// The sizes of the theme's text styles, largest first.
inline constexpr double kTypeScale[] = { 64, 44, 36, 32, 24, 22, 18, 16, 14, 12 };

// size, then the smaller sizes of the type scale down to smallest.
[[nodiscard]] QList<double> typeScaleDown(double size, double smallest);

// A fixed label (a button's, a title's) fitted to its room.
struct FittedLabel {
    QString shown; // the label, or where nothing fitted, the label cut with an ellipsis
    double size = 0; // the size it took
    std::shared_ptr<QTextLayout> layout; // its lines from (0, 0), each aligned on the widest
    QSizeF extent; // the widest line × the lines' height

    // Draws the lines with the painter's pen, the block aligned in box as alignment says (its
    // horizontal part taken as absolute) and centred vertically.
    void draw(QPainter &p, const QRectF &box, Qt::Alignment alignment) const;
};

// How a label may give way: the sizes it may take, largest first (its own first), the font at a
// size, and how many lines it may take in its room.
struct LabelFit {
    QList<double> sizes;
    std::function<QFont(double size)> font;
    int maxLines = 1;
    Qt::Alignment lineAlignment = Qt::AlignHCenter; // of the lines within the block
};

// Fits label to room: on one line at the largest size that holds it, else over up to maxLines
// lines at the largest size whose lines fit the room, else cut with an ellipsis at the smallest
// size, a layout fault (ui::elidedText names it). Laid out in the given direction.
[[nodiscard]] FittedLabel fitLabel(
    const QWidget *owner, const QString &label, const LabelFit &fit, QSizeF room, Qt::LayoutDirection direction);

} // namespace ivra::kit
