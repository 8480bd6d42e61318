#pragma once

#include "box_decoration.h"

#include <QObject>
#include <QPointer>
#include <QTransform>

#include <vector>

class QPainter;
class QWidget;

namespace ivra::kit {

// A box shadow or glow of a widget's rounded rectangle, painted by an ancestor in its own paint:
// after the ancestor's background and before its children, where a shadow lies. The ancestor is
// the box's parent, or, when the shadow does not fit there, the nearest one with room above
// containers that let shadows through (passThrough). It repaints only what the shadow covers when
// the box or a widget between them moves, resizes, shows or hides; the shadow goes with the box.
// A box that fades, enters or pops (or sits in a container that does) casts its shadow with the
// same look. Nothing paints from a sibling and nothing is registered outside the ancestor.
class Shadow final : public QObject {
    Q_OBJECT
public:
    Shadow(QWidget *box, double radius, std::vector<BoxShadow> shadows);
    ~Shadow() override;

    // container paints nothing of its own, so the shadows of what it holds may reach past it and
    // be painted by its parent.
    static void passThrough(QWidget *container);

    [[nodiscard]] QWidget *box() const { return m_box; }
    [[nodiscard]] const std::vector<BoxShadow> &shadows() const { return m_shadows; }
    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] double scale() const { return m_scale; }
    // The widget that paints it; none while the box has no parent.
    [[nodiscard]] QWidget *host() const { return m_host; }
    void setShadows(std::vector<BoxShadow> shadows);
    // For a box that paints its own press scale and disabled fade: the same on its shadow.
    void setOpacity(double opacity);
    void setScale(double scale);
    // Where it paints, in the host's coordinates; empty while nothing shows.
    [[nodiscard]] QRect area() const;
    // Paints it on the host's painter.
    void paint(QPainter &painter) const;
    // The host's child that holds the box (the box itself when the parent hosts it).
    [[nodiscard]] QWidget *branch() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Finds the host again and tells it where it paints now; repainted: what it paints changed.
    void attach(bool repainted = false);
    [[nodiscard]] QWidget *findHost() const;
    void watch(QWidget *host);
    // From the box's coordinates to the host's, through the looks of the runs on the way.
    [[nodiscard]] QTransform toHost(double *opacity) const;

    QWidget *m_box;
    double m_radius;
    std::vector<BoxShadow> m_shadows;
    double m_opacity = 1;
    double m_scale = 1;
    QPointer<QWidget> m_host;
    std::vector<QPointer<QWidget>> m_chain; // the box's parent up to the host
};

} // namespace ivra::kit
