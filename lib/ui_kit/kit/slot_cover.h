#pragma once

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

namespace ivra::kit {

// Lays a widget that paints past its box (its glows) over a slot in a layout: the cover lies in
// room (an ancestor of the slot with space around it), grown by its reach past the slot, with the
// slot's box where the slot is. What it paints past the box is not cut at the slot's edges, and
// the box keeps its place in the layout. Follows the slot's place in room and its size.
class SlotCover final : public QObject {
public:
    struct Reach {
        // What cover paints past a slot of that size, in pixels.
        std::function<QMarginsF(QSize slot)> reach;
        // Where in cover the slot's box now lies.
        std::function<void(const QRect &frame)> frame;
    };

    // A child of slot; cover becomes room's child.
    SlotCover(QWidget *slot, QWidget *cover, QWidget *room, Reach reach);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_slot;
    QPointer<QWidget> m_cover;
    QWidget *m_room;
    Reach m_reach;
};

// Stands in a layout for a cover, which lies over it in room (a SlotCover): the cover's size
// policy and hints, which are its box's, are the slot's.
class CoverSlot final : public QWidget {
public:
    // A child of parent, whose layout it goes into; cover becomes room's child.
    CoverSlot(QWidget *parent, QWidget *cover, QWidget *room, SlotCover::Reach reach);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    QPointer<QWidget> m_cover;
};

} // namespace ivra::kit
