#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRegion>

#include <functional>

class QPainter;
class QWidget;

namespace ivra::kit {

class LiveLayer;

// Lets a widget that lies under a page's content (an opaque ground such as the backdrop) repaint
// its own moving parts without Qt repainting every widget above them. Qt repaints all widgets
// over a changed area; the content above rarely changes while the ground moves all the time. So
// the layer keeps a picture of what the widgets above paint over the ground and paints a change
// of the ground straight into the window: the ground's parts, then that picture's parts.
//
// The picture is kept right without hearing of the widgets above: once the ground repaints by
// itself, every paint Qt still sends it means something above changed or showed there, so those
// parts of the picture are taken again before they are used. Where an opaque widget hides the
// ground (which Qt would not send it paints for) the layer paints nothing. What keeps changing
// above (an animation) would have its picture taken again at every step, so where something
// changed lately Qt repaints as before.
//
// Over the ground it was taken on, the picture gives back exactly what Qt painted: Qt blends text
// on an opaque pixel with a gamma its plain blend on a transparent picture lacks, so the picture
// is worked out from the window as painted, the ground alone and what covers it.
class GroundLayer final {
public:
    // Frames in a stretch: what changed above in this stretch or the one before is repainted by
    // Qt. A second or more, so an animation that pauses for up to a second (a sway at its turn)
    // stays with Qt rather than having its picture taken at each pause.
    static constexpr int kStretchFrames = 60;

    // Paints the ground's own pixels within region (the ground's coordinates); the painter may
    // reach past it.
    using PaintGround = std::function<void(QPainter &, const QRegion &)>;

    GroundLayer(QWidget *ground, PaintGround paint);
    ~GroundLayer();
    GroundLayer(const GroundLayer &) = delete;
    GroundLayer &operator=(const GroundLayer &) = delete;

    // Repaints region of the ground and what lies above it straight into the window. Where the
    // window cannot be painted that way (not shown, a stage painting the ground, a window that
    // composes through the GPU, a ground inside a graphics scene) it asks Qt instead.
    void repaint(const QRegion &region);

    // For the ground's paint event, before anything else: true when the layer takes its picture
    // and needs the ground's area clear (the event has been served); otherwise, unless the layer
    // takes the window as painted, notes that the picture is out of date where Qt repaints.
    [[nodiscard]] bool servedPaint(QPainter &p, const QRegion &region);

    // Frees the picture (a hidden ground needs none).
    void drop();

private:
    friend class LiveLayer;

    // The shown layer whose ground lies under widget in its window, if any.
    [[nodiscard]] static GroundLayer *under(const QWidget *widget);
    [[nodiscard]] bool liesUnder(const QWidget *widget) const;
    [[nodiscard]] bool paintsDirectly() const;
    // Paints pieces (the ground's coordinates) straight into the window, each on its own: the
    // ground, the picture above, then the live layers over it. What changed lately above, or lies
    // under a live layer that cannot be painted straight, is left to Qt. Within an animation frame
    // the pieces wait for the frame's end, so the ground's and its live layers' changes of one
    // frame share one paint of the window.
    void paintStraight(QList<QRegion> pieces);
    void paintPending();
    [[nodiscard]] bool isTaking() const { return m_taking != Taking::Nothing; }
    void takeAbove(const QRegion &area);
    void takePart(const QRegion &part);

    QWidget *m_ground;
    PaintGround m_paint;
    enum class Taking { Nothing, Above, Window };

    QPixmap m_above; // what the widgets above paint over the ground, transparent elsewhere
    QRegion m_stale; // where m_above is out of date, in the ground's coordinates
    QRegion m_changed; // where something above changed in this stretch of frames
    QRegion m_changedBefore; // and in the stretch before it
    QRegion m_asked; // what the layer asked Qt to repaint since its last paint
    int m_frames = 0;
    Taking m_taking = Taking::Nothing;
    QList<QRegion> m_pending; // pieces waiting for the frame's end
    QObject m_lifetime; // drops a pending paint with the layer
};

} // namespace ivra::kit
