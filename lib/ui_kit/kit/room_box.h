#pragma once

#include "box_decoration.h"

#include <QMarginsF>
#include <QRect>
#include <QWidget>
#include <QWidgetItem>

class QBoxLayout;

namespace ivra::kit {

// What a widget that paints past the box a layout gives it (a glow, a shadow) keeps: that reach as
// room of its own, the widget lying over its box grown by it, with the box drawn inset. A layout
// places it by its box alone (layoutItem), so the box keeps its place and hints; what holds it
// needs the room around. Its room takes no press or wheel (passOn): they reach what lies under it.
class GlowRoom {
public:
    GlowRoom(const GlowRoom &) = delete;
    GlowRoom &operator=(const GlowRoom &) = delete;

    // All its paint covers, its glows included, in its coordinates.
    [[nodiscard]] virtual QRect paintedArea() const = 0;
    // What it paints past a box of that size, in pixels.
    [[nodiscard]] virtual QMarginsF reachPast(QSize box) const = 0;
    // reachPast rounded out to whole pixels: the room it keeps around a box of that size.
    [[nodiscard]] QMargins roomAround(QSize box) const;
    // Where in it the box lies; null while none is set.
    [[nodiscard]] QRect frame() const { return m_frame; }
    // Puts its box at box (its parent's coordinates), itself grown by the reach rounded out.
    void placeBox(const QRect &box);
    // For its parent's layout, in place of the widget: the box's hints, the box placed.
    [[nodiscard]] QWidgetItem *layoutItem();
    // The box's widest, and its one width: the widget's is the box's and its room's.
    void setBoxMaximumWidth(int width);
    void setFixedBoxWidth(int width);
    [[nodiscard]] QWidget &widget() const { return m_widget; }

protected:
    explicit GlowRoom(QWidget &widget)
        : m_widget(widget)
    {
    }
    virtual ~GlowRoom() = default;
    [[nodiscard]] QRect boxRect() const { return m_frame.isNull() ? m_widget.rect() : m_frame; }
    // The box moved within it: repaints, and a widget that keeps a picture of itself drops it.
    virtual void frameChanged() { m_widget.update(); }
    // A press or wheel in its room goes to what lies under it; call first in the widget's event().
    bool passOn(QEvent *event);

private:
    // The widget's width around a box of that width.
    [[nodiscard]] int widthAround(int box) const;

    QWidget &m_widget;
    QRect m_frame;
};

// Puts room's widget in layout at index (-1: last) as insertWidget would, laid out by its box.
void insertBox(QBoxLayout *layout, int index, GlowRoom *room, int stretch = 0, Qt::Alignment alignment = {});
void addBox(QBoxLayout *layout, GlowRoom *room, int stretch = 0, Qt::Alignment alignment = {});
// For a container's child of any kind: by its box where it keeps room around one, else as a widget.
void insertLaidOut(QBoxLayout *layout, int index, QWidget *widget, int stretch = 0, Qt::Alignment alignment = {});
void addLaidOut(QBoxLayout *layout, QWidget *widget, int stretch = 0, Qt::Alignment alignment = {});

// A plain widget that keeps room of its own around its box, for what it paints past it.
class RoomWidget : public QWidget, public GlowRoom {
public:
    explicit RoomWidget(QWidget *parent = nullptr)
        : QWidget(parent)
        , GlowRoom(static_cast<QWidget &>(*this))
    {
    }

protected:
    bool event(QEvent *event) override;
};

// A plain container that gives what it holds room to paint past it: it lies over its box grown by
// room, kept as its contents margins, so its layout lays out the box.
class RoomBox : public RoomWidget {
public:
    RoomBox(QWidget *parent, QMargins room);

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
