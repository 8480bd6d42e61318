#pragma once

#include "box_decoration.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTransform>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;
class QRegion;

namespace ivra::kit {

// The shadows of the boxes a container holds where they sit closer together than their shadows
// reach (a list of cards, a row of tiles): the container paints them all first in its own paint
// event, under every box, so none falls over its neighbour. A box may sit anywhere below the
// container, now or once placed there; its shadow follows its place, size and visibility, and the
// container repaints only what a shadow leaves or takes.
class HeldShadows final : public QObject {
    Q_OBJECT
public:
    explicit HeldShadows(QWidget *container);

    // box: a widget below the container, whose rectangle has corners of radius; its shadow goes
    // with it.
    void cast(QWidget *box, double radius, std::vector<BoxShadow> shadows);
    void setShadows(QWidget *box, std::vector<BoxShadow> shadows);
    // Those reaching into region (the container's coordinates); first in the container's paint
    // event.
    void paint(QPainter &painter, const QRegion &region) const;
    // Where each shows now, in the container's coordinates; empty while it shows nothing.
    [[nodiscard]] std::vector<QRect> areas() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Held {
        QPointer<QWidget> box;
        double radius;
        std::vector<BoxShadow> shadows;
        QRect shown; // where it was painted last asked
    };
    // From the box's coordinates to the container's; none while the box is not inside the container.
    [[nodiscard]] std::optional<QTransform> placeOf(const Held &held) const;
    [[nodiscard]] QRect areaOf(const Held &held) const;
    // Where it shows placed so (placeOf); empty while its shadows are clear.
    [[nodiscard]] static QRect areaAt(const Held &held, const QTransform &place);
    [[nodiscard]] Held *find(const QWidget *box);
    // Watches the box and the widgets on its way up to the container, as far as it is put yet.
    void watch(QWidget *box);
    void refresh(Held &held);
    // Forgets a box going (and any gone before), repainting where it cast.
    void forget(const QObject *gone);

    QWidget *m_container;
    std::vector<Held> m_held;
};

// A plain container that paints the shadows of the boxes it holds under them.
class ShadowHolder final : public QWidget {
    Q_OBJECT
public:
    explicit ShadowHolder(QWidget *parent = nullptr);
    [[nodiscard]] HeldShadows &shadows() { return *m_shadows; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HeldShadows *m_shadows;
};

} // namespace ivra::kit
