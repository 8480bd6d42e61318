#pragma once

#include "box_decoration.h"

#include <ui/paint/underlay.h>

class QWidget;

namespace ivra::kit {

// Glows and shadows around a widget's rounded shape, which fall outside the widget's own
// rectangle, painted from a sibling underneath it. Opacity and scale (about the centre) apply to
// the shadows only: a widget that fades or presses by painting itself sets the same on its
// shadow. No graphics effect is involved, so a shadowed widget may also enter, sit in a sheet
// or fade with its route. A widget whose parent has room for its shadow uses kit::Shadow instead.
class ShadowEffect final : public ui::Underlay {
    Q_OBJECT
public:
    ShadowEffect(QWidget *target, double radius, std::vector<BoxShadow> shadows);
    // The shadow of widget, if it has one.
    [[nodiscard]] static ShadowEffect *of(const QWidget *widget);

    void setShadows(std::vector<BoxShadow> shadows);
    void setOpacity(double opacity);
    // At most 1: the painted area never grows past the widget and its shadows.
    void setScale(double scale);
    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] const std::vector<BoxShadow> &shadows() const { return m_shadows; }

protected:
    void paintUnder(QPainter &painter, const QRectF &targetRect) override;

private:
    double m_radius;
    std::vector<BoxShadow> m_shadows;
    double m_opacity = 1;
    double m_scale = 1;
};

} // namespace ivra::kit
