#pragma once

#include "box_decoration.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <vector>

class QPainter;
class QWidget;

namespace ivra::kit {

class HostLayer;

// A box shadow or glow of a widget's rounded rectangle, painted for its host right after the
// host's own paint and before its children, where a shadow lies. The host is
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
    // The ancestor that paints what the host cuts, where the host paints a face of its own (a
    // card holding a glowing button) or is a viewport scrolling one way (beside it, into the
    // scroll bar's gutter and on past a see-through scroll area): past the host's edges, under
    // the host.
    [[nodiscard]] QWidget *spillHost() const { return m_spillHost; }
    // What the spill host paints, in its coordinates.
    [[nodiscard]] QRegion spilled() const;
    // Where it paints, in the host's coordinates; empty while nothing shows.
    [[nodiscard]] QRect area() const;
    [[nodiscard]] QRect areaOn(const QWidget *host) const;
    // The host's child that holds the box (the box itself when the host is its parent).
    [[nodiscard]] QWidget *branch() const;
    [[nodiscard]] QWidget *branchUnder(const QWidget *host) const;
    // Paints it on the painter of its host or spill host, with the looks of the runs on the way.
    void paintOn(QPainter &painter, const QWidget *host) const;
    // The shadows widget paints now: for a page check that each is painted by its host and
    // spill host alone.
    [[nodiscard]] static std::vector<const Shadow *> paintedBy(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class HostLayer;

    // What it covers in the box's coordinates.
    [[nodiscard]] QRectF reach() const;
    [[nodiscard]] QWidget *findHost() const;
    [[nodiscard]] QWidget *findSpillHost() const;
    enum class Change {
        Moved, // the box or one on the way moved or took a new size
        Shown, // shown or hidden
        Parent, // new, or a parent on the way changed
        Look, // what it paints changed
    };
    // Finds the host again and tells it where it paints now.
    void attach(Change change);
    // One pass of it, never inside another.
    void attachNow(Change change);
    // After its host's layer went.
    void reattach();
    [[nodiscard]] bool showsOn(const QWidget *host) const;
    void leave();
    void leaveSpill();
    void watch();
    // From the box's coordinates to host's, through the looks of the runs on the way.
    [[nodiscard]] QTransform toward(const QWidget *host, double *opacity) const;

    QWidget *m_box;
    double m_radius;
    std::vector<BoxShadow> m_shadows;
    double m_opacity = 1;
    double m_scale = 1;
    QPointer<QWidget> m_host;
    QPointer<HostLayer> m_layer; // the host's, found once per host
    QPointer<QWidget> m_spillHost;
    QPointer<HostLayer> m_spillLayer;
    std::vector<QPointer<QWidget>> m_chain; // the parents up to the host, the backgrounds under them
    bool m_attaching = false;
    unsigned m_pending = 0; // the changes that came during attach, a bit each
};

} // namespace ivra::kit
