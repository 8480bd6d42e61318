#pragma once

#include <QList>
#include <QRect>
#include <QRegion>

#include <functional>

class QPainter;
class QWidget;

namespace ivra::kit {

class GroundLayer;

// Lets a widget over a ground layer (a scene on the backdrop) repaint what keeps moving in it
// without Qt repainting everything under it: its frames are painted straight into the window by
// the ground's layer, the ground's parts and the picture of what else lies above first, then the
// widget itself. The ground's layer leaves the widget out of that picture and paints it over
// every frame of its own, so the widget's area no longer counts as changing above the ground.
//
// Where the window cannot be painted that way (no ground under it, a run painting the widget
// from a picture, updates switched off, something stacked above reaching over it, such as a
// sheet's barrier, or a child of the widget that does not paint opaque) the widget is repainted by
// Qt as before.
class LiveLayer final {
public:
    // Paints the widget's own pixels within region (its coordinates), keeping to it.
    using Paint = std::function<void(QPainter &, const QRegion &)>;

    LiveLayer(QWidget *widget, Paint paint);
    ~LiveLayer();
    LiveLayer(const LiveLayer &) = delete;
    LiveLayer &operator=(const LiveLayer &) = delete;

    // Repaints parts of the widget, each on its own (boxes of small things apart from each other
    // cost less than the region they make together).
    void repaint(const QList<QRect> &parts);

    // Whether repaint paints straight into the window now rather than asking Qt, for a widget that
    // has a cheaper way of its own to ask Qt.
    [[nodiscard]] bool repaintsStraight() const;

    // For the widget's paint event, before anything else: true while the ground's layer takes its
    // picture of what lies above it, which leaves this widget out (the event has been served).
    [[nodiscard]] bool servedPaint() const;

private:
    friend class GroundLayer;

    // Whether the widget shows as it paints itself now (no run shows it from a picture) with
    // nothing above it.
    [[nodiscard]] bool paintsStraight() const;
    [[nodiscard]] bool reachedOverFromAbove() const;
    // The ground's layer that paints the widget's repaints straight, if it can now.
    [[nodiscard]] GroundLayer *straightLayer() const;
    // Where the widget's origin lies in the ground's coordinates (the ground is no ancestor).
    [[nodiscard]] QPoint originOver(const QWidget &ground) const;
    // Paints the widget's part of area (the ground's coordinates; p at the ground's origin).
    void paintOver(QPainter &p, const QWidget &ground, const QRegion &area) const;

    QWidget *m_widget;
    Paint m_paint;
};

} // namespace ivra::kit
