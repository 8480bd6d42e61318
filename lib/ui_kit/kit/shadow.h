#pragma once

#include "box_decoration.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTransform>

#include <vector>

class QPainter;
class QWidget;

namespace ivra::kit {

// A box shadow or glow of a widget's rounded rectangle, painted by its host in the host's own
// paint: after the host's background and before its children, where a shadow lies. The host is
// the box's parent; where the shadow does not fit there and the parent is a plain QWidget that
// only lays out (no class of its own, nothing Qt fills, not a scroll area's viewport), the climb
// goes on to the first ancestor with room or one that may paint. It stops below a container with
// an opaque sibling under it (a page's backdrop), which would hide the shadow. A box that fades,
// enters or pops (or sits in a container that does) casts its shadow with the same look.
class Shadow final : public QObject {
    Q_OBJECT
public:
    Shadow(QWidget *box, double radius, std::vector<BoxShadow> shadows);
    ~Shadow() override;

    [[nodiscard]] QWidget *box() const { return m_box; }
    [[nodiscard]] const std::vector<BoxShadow> &shadows() const { return m_shadows; }
    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] double scale() const { return m_scale; }
    void setShadows(std::vector<BoxShadow> shadows);
    // For a box that paints its own press scale and disabled fade: the same on its shadow.
    void setOpacity(double opacity);
    void setScale(double scale);

    // The widget that paints it; none while the box has no parent.
    [[nodiscard]] QWidget *host() const { return m_host; }
    // Where it paints, in the host's coordinates; empty while nothing shows.
    [[nodiscard]] QRect area() const;
    // The host's child that holds the box (the box itself when the host is its parent).
    [[nodiscard]] QWidget *branch() const;
    // Paints it on the host's painter, with the looks of the runs on the way.
    void paintOnHost(QPainter &painter) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What it covers in the box's coordinates.
    [[nodiscard]] QRectF reach() const;
    [[nodiscard]] QWidget *findHost() const;
    // Finds the host again and tells it where it paints now; repainted: what it paints changed.
    void attach(bool repainted = false);
    void leave();
    void watch();
    // From the box's coordinates to the host's, through the looks of the runs on the way.
    [[nodiscard]] QTransform toHost(double *opacity) const;

    QWidget *m_box;
    double m_radius;
    std::vector<BoxShadow> m_shadows;
    double m_opacity = 1;
    double m_scale = 1;
    QPointer<QWidget> m_host;
    std::vector<QPointer<QWidget>> m_chain; // the parents up to the host, the backgrounds under them
};

} // namespace ivra::kit
