#pragma once

#include "box_decoration.h"

#include <QEvent>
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

// A box whose look reaches past its rectangle and changes as it goes (a glow button's glow, which
// shrinks as it is pressed and goes as it is disabled; a scene's parts): the box paints what lies
// inside its rectangle, and what holds it (HeldShadows::cast) what lies past it. So the box's
// rectangle is its face, and a press or wheel past it reaches what lies there.
class Casting {
public:
    Casting(const Casting &) = delete;
    Casting &operator=(const Casting &) = delete;

    [[nodiscard]] QWidget &widget() const { return m_widget; }
    // All it casts now, in its coordinates; empty while nothing.
    [[nodiscard]] virtual QRect castArea() const = 0;
    // Paints what it casts (painter in its coordinates) where region (its coordinates) is
    // repainted, in the paint event of what holds it.
    virtual void paintCast(QPainter &painter, const QRegion &region) = 0;

    // Sent to the box when what it casts changed; what holds it repaints region (the box's
    // coordinates; all it casts, now and before, when empty).
    class Changed final : public QEvent {
    public:
        explicit Changed(QRegion region);
        [[nodiscard]] const QRegion &region() const { return m_region; }
        [[nodiscard]] static Type kind();

    private:
        QRegion m_region;
    };

protected:
    explicit Casting(QWidget &widget)
        : m_widget(widget)
    {
    }
    virtual ~Casting() = default;
    // Has what holds the box repaint what it casts (region: as in Changed); the box repaints itself.
    void castChanged(const QRegion &region = {}) const;

private:
    QWidget &m_widget;
};

// What the boxes a container holds cast past themselves: their shadows (a list of cards, a row of
// tiles, which sit closer together than their shadows reach), and the looks of boxes that paint
// past their rectangle (Casting). The container paints them all in its own paint event, under
// every box, so none falls over its neighbour and none takes input there. A box may sit anywhere
// below the container, now or once placed there; what it casts follows its place, size and
// visibility and the looks of the runs between (a card's entrance fades and lifts it too), and the
// container repaints only what a shadow leaves or takes. What reaches past the container itself
// it casts in turn on what holds it (a card holding a glowing button paints the glow over its
// face and passes on what lies past its edge).
class HeldShadows final : public QObject, public Casting {
    Q_OBJECT
public:
    explicit HeldShadows(QWidget *container);

    // box: a widget below the container, whose rectangle has corners of radius; its shadow goes
    // with it.
    void cast(QWidget *box, double radius, std::vector<BoxShadow> shadows);
    void setShadows(QWidget *box, std::vector<BoxShadow> shadows);
    // box: one below the container that paints past itself.
    void cast(Casting *box);
    // Those reaching into region (the container's coordinates); first in the container's paint
    // event, or after the face it paints under its boxes.
    void paint(QPainter &painter, const QRegion &region) const;
    // Where each shows now, in the container's coordinates; empty while it shows nothing.
    [[nodiscard]] std::vector<QRect> areas() const;
    // Whether what holds the container paints what reaches past it (cast on it as a Casting).
    [[nodiscard]] bool passesOn() const { return m_passesOn; }
    // The boxes it holds that paint what they cast themselves, and whether it holds box.
    [[nodiscard]] std::vector<Casting *> castings() const;
    [[nodiscard]] bool holds(const QWidget *box) const;

    // What of them reaches past the container, for what holds it.
    [[nodiscard]] QRect castArea() const override;
    void paintCast(QPainter &painter, const QRegion &region) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Held {
        QPointer<QWidget> box;
        double radius;
        std::vector<BoxShadow> shadows;
        QRect shown; // where it was painted last asked
        Casting *casting = nullptr; // paints itself
    };
    // From the box's coordinates to the container's through the runs' looks, and the opacity they
    // give; none while the box is not inside the container.
    [[nodiscard]] std::optional<QTransform> placeOf(const Held &held, double *opacity) const;
    [[nodiscard]] QRect areaOf(const Held &held) const;
    // Where it shows placed so (placeOf); empty while its shadows are clear or it is faded out.
    [[nodiscard]] static QRect areaAt(const Held &held, const QTransform &place, double opacity);
    [[nodiscard]] Held *find(const QWidget *box);
    // Watches the box and the widgets on its way up to the container, as far as it is put yet.
    void watch(QWidget *box);
    void refresh(Held &held);
    // What the box casts changed in region (its coordinates; all it casts when empty).
    void recast(Held &held, const QRegion &region);
    // Repaints region (the container's coordinates), and has what holds the container repaint
    // what of it lies past it.
    void repaint(const QRegion &region) const;
    // Forgets a box going (and any gone before), repainting where it cast.
    void forget(const QObject *gone);

    QWidget *m_container;
    std::vector<Held> m_held;
    bool m_passesOn = false;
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
