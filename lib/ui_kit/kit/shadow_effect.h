#pragma once

#include "box_decoration.h"

#include <QGraphicsEffect>

class QWidget;

namespace ivra::kit {

// Paints a widget with glows and shadows around its rounded shape, which fall outside the
// widget's own rectangle, and with an opacity and a scale about its centre. The widget owns
// the effect; a widget can hold one graphics effect, so an entrance animation goes on a
// wrapper around it.
class ShadowEffect final : public QGraphicsEffect {
    Q_OBJECT
public:
    ShadowEffect(QWidget *target, double radius, std::vector<BoxShadow> shadows);

    void setShadows(std::vector<BoxShadow> shadows);
    void setOpacity(double opacity);
    // At most 1: the painted area never grows past the widget and its shadows.
    void setScale(double scale);
    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] const std::vector<BoxShadow> &shadows() const { return m_shadows; }

protected:
    QRectF boundingRectFor(const QRectF &sourceRect) const override;
    void draw(QPainter *painter) override;

private:
    [[nodiscard]] QTransform transformFor(const QRectF &sourceRect) const;
    void changed();

    double m_radius;
    std::vector<BoxShadow> m_shadows;
    double m_opacity = 1;
    double m_scale = 1;
};

} // namespace ivra::kit
