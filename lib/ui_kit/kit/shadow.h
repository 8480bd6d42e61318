#pragma once

#include "box_decoration.h"

#include <ui/paint/hosted_paint.h>

#include <vector>

class QPainter;
class QWidget;

namespace ivra::kit {

// A box shadow or glow of a widget's rounded rectangle, painted by an ancestor in its own paint:
// after the ancestor's background and before its children, where a shadow lies. The ancestor is
// the box's parent, or, when the shadow does not fit there, the nearest one with room above
// containers that paint no background (ui::letsShadowsThrough). A box that fades, enters or pops (or sits in
// a container that does) casts its shadow with the same look. Nothing paints from a sibling and
// nothing is registered outside the ancestor.
class Shadow final : public ui::HostedPaint {
    Q_OBJECT
public:
    Shadow(QWidget *box, double radius, std::vector<BoxShadow> shadows);

    [[nodiscard]] QWidget *box() const { return widget(); }
    [[nodiscard]] const std::vector<BoxShadow> &shadows() const { return m_shadows; }
    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] double scale() const { return m_scale; }
    void setShadows(std::vector<BoxShadow> shadows);
    // For a box that paints its own press scale and disabled fade: the same on its shadow.
    void setOpacity(double opacity);
    void setScale(double scale);

protected:
    [[nodiscard]] QRectF reach() const override;
    void paint(QPainter &painter) const override;

private:
    double m_radius;
    std::vector<BoxShadow> m_shadows;
    double m_opacity = 1;
    double m_scale = 1;
};

} // namespace ivra::kit
