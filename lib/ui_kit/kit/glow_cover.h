#pragma once

#include "box_decoration.h"
#include "room_item.h"

#include <QMarginsF>
#include <QRect>
#include <QWidget>
#include <QWidgetItem>

namespace ivra::kit {

// A widget that paints past the box a layout gives it (its glows): it keeps that reach as room of
// its own, lying over its box grown by it, and draws the box inset. A layout places it by its box
// alone (layoutItem), so the box keeps its place and hints; what holds it needs the room around.
// Its room takes no press or wheel: they reach what lies under it.
class GlowCover : public QWidget, public KeepsRoom {
public:
    // All its paint covers, its glows included, in its coordinates.
    [[nodiscard]] virtual QRect paintedArea() const = 0;
    // What it paints past a box of that size, in pixels.
    [[nodiscard]] virtual QMarginsF reachPast(QSize box) const = 0;
    // reachPast rounded out to whole pixels: the room it keeps around a box of that size.
    [[nodiscard]] QMargins roomAround(QSize box) const override;
    // Where in it the box lies; the whole widget while none is set.
    [[nodiscard]] QRect frame() const override { return m_frame; }
    // Puts its box at box (its parent's coordinates), itself grown by the reach rounded out.
    void placeBox(const QRect &box) override;
    // For its parent's layout, in place of the widget: the box's hints, the box placed.
    [[nodiscard]] QWidgetItem *layoutItem();

protected:
    using QWidget::QWidget;
    [[nodiscard]] QRect boxRect() const { return m_frame.isNull() ? rect() : m_frame; }
    // The box moved within it: repaints, and a cover that keeps a picture of itself drops it.
    virtual void frameChanged() { update(); }
    // A press or wheel in its room goes to what lies under it.
    bool event(QEvent *event) override;

private:
    QRect m_frame;
};

// A plain container that gives what it holds room to paint past it: it lies over its box grown by
// room, kept as its contents margins, so its layout lays out the box.
class RoomBox : public GlowCover {
public:
    RoomBox(QWidget *parent, QMargins room);
    // The box's at most.
    void setBoxMaximumWidth(int width);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QMarginsF reachPast(QSize) const override { return QMarginsF(m_room); }
    // It paints nothing itself.
    [[nodiscard]] QRect paintedArea() const override { return {}; }

protected:
    void frameChanged() override { }

private:
    [[nodiscard]] QSize withoutRoom(QSize size) const;

    QMargins m_room;
};

// A rounded box that casts its own shadow: it keeps the shadow's reach as room around the box and
// paints the shadow first in its own paint event, then its fill (if the decoration has one) and
// what paintFace adds over the box.
class ShadowBox : public RoomBox {
public:
    ShadowBox(QWidget *parent, const BoxDecoration &decoration);

    [[nodiscard]] QRect paintedArea() const override { return rect(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    virtual void paintFace(QPainter & /*painter*/, const QRectF & /*box*/) { }
    [[nodiscard]] const BoxDecoration &decoration() const { return m_decoration; }

private:
    BoxDecoration m_decoration;
};

} // namespace ivra::kit
