#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;
class QWidgetItem;

namespace ivra::kit {

// A widget that keeps room around the box a layout gives it, for what it paints past the box (a
// glow, a shadow): its hints are its box's, and it lies over the box grown by the room.
class KeepsRoom {
public:
    // The room it keeps around a box of that size.
    [[nodiscard]] virtual QMargins roomAround(QSize box) const = 0;
    // Puts its box at box (its parent's coordinates), itself grown by the room.
    virtual void placeBox(const QRect &box) = 0;
    // Where in it the box lies.
    [[nodiscard]] virtual QRect frame() const = 0;

protected:
    KeepsRoom() = default;
    KeepsRoom(const KeepsRoom &) = default;
    KeepsRoom &operator=(const KeepsRoom &) = default;
    ~KeepsRoom() = default;
};

// For widget's parent's layout, in place of the widget (which keeper is): the box's hints, the box
// placed.
[[nodiscard]] QWidgetItem *roomItem(QWidget *widget, KeepsRoom *keeper);

} // namespace ivra::kit
