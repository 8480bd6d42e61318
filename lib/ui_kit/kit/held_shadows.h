#pragma once

#include "box_decoration.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace ivra::kit {

// The shadows of boxes a container holds closer together than their shadows reach (a list or a
// row of cards): the container paints them in its own paint, under all it holds, so one box's
// shadow never lies over its neighbour. A box may sit anywhere below the container; the shadow
// follows its place, size and visibility, and the looks of the runs between (an entering card's
// shadow fades and rises with it). The container repaints only what a shadow leaves or takes.
class HeldShadows final : public QObject {
public:
    explicit HeldShadows(QWidget *container);

    // box: below the container, now or once placed there; its shadow goes with it.
    void hold(QWidget *box, double radius, std::vector<BoxShadow> shadows);
    // Paints those in region (the container's) on its painter; first in its paint event.
    void paint(QPainter &painter, const QRegion &region) const;
    // All they cover, in the container's coordinates.
    [[nodiscard]] QRect area() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Held {
        QPointer<QWidget> box;
        const QObject *key; // the box, known by its address while it goes
        double radius;
        std::vector<BoxShadow> shadows;
        QRect area; // where it was last painted, the container's coordinates
    };
    // From the box's coordinates to the container's, through the runs' looks; none while the box
    // does not show in the container.
    [[nodiscard]] std::optional<QTransform> placeOf(const Held &held, double *opacity) const;
    // Where it paints now; empty while the box does not show.
    [[nodiscard]] QRect areaOf(const Held &held) const;
    void follow(Held &held);
    // Watches the box and the widgets on its way up to the container.
    void watch(QWidget *box);

    QWidget *m_container;
    std::vector<Held> m_held;
};

// A plain container that paints the shadows of the boxes it holds (see HeldShadows).
class ShadowHolder final : public QWidget {
public:
    explicit ShadowHolder(QWidget *parent = nullptr);

    void holdShadow(QWidget *box, double radius, std::vector<BoxShadow> shadows);
    [[nodiscard]] QRect paintedArea() const { return m_shadows->area(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HeldShadows *m_shadows;
};

} // namespace ivra::kit
