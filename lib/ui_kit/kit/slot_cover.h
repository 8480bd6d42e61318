#pragma once

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace ivra::kit {

// A widget that paints past the box a layout gives it (its glows), so it lies over a slot in the
// layout (CoverSlot, SlotCover) rather than in it, grown by its reach past the box.
class GlowCover : public QWidget {
public:
    // All its paint covers, its glows included, in its coordinates.
    [[nodiscard]] virtual QRect paintedArea() const = 0;
    // What it paints past a box of that size, in pixels.
    [[nodiscard]] virtual QMarginsF reachPast(QSize box) const = 0;
    // Where in it the box lies; the whole widget while none is set.
    void setFrame(const QRect &frame);
    [[nodiscard]] QRect frame() const { return m_frame; }

protected:
    using QWidget::QWidget;
    [[nodiscard]] QRect boxRect() const { return m_frame.isNull() ? rect() : m_frame; }
    // The box moved within it: repaints, and a cover that keeps a picture of itself drops it.
    virtual void frameChanged() { update(); }

private:
    QRect m_frame;
};

// Lays a widget that paints past its box (its glows) over a slot in a layout: the cover lies in
// room (an ancestor of the slot with space around it), grown by its reach past the slot, with the
// slot's box where the slot is. What it paints past the box is not cut at the slot's edges, and
// the box keeps its place in the layout. Follows the slot's place in room, its size and whether it
// is shown.
class SlotCover final : public QObject {
public:
    // A child of slot; cover becomes room's child.
    SlotCover(QWidget *slot, GlowCover *cover, QWidget *room);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_slot;
    QPointer<GlowCover> m_cover;
    QWidget *m_room;
};

// Stands in a layout for a cover, which lies over it in room (a SlotCover): the cover's size
// policy and hints, which are its box's, are the slot's.
class CoverSlot final : public QWidget {
public:
    // A child of parent, whose layout it goes into; cover becomes room's child.
    CoverSlot(QWidget *parent, GlowCover *cover, QWidget *room);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    QPointer<GlowCover> m_cover;
};

} // namespace ivra::kit
