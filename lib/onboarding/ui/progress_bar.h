#pragma once

#include <ui_kit/kit/held_shadows.h>

#include <QMarginsF>
#include <QWidget>

namespace ivra::ui {
class AnimatedValue;
}

namespace ivra::onboarding {

// The flow's progress: a glowing cyan-to-white fill growing from the start edge, never less
// than 4 % of the track so the first step still shows some. Its glow reaches past it: what holds
// it paints that part (HeldShadows::cast).
class ProgressBar final : public QWidget, public kit::Casting {
    Q_OBJECT
public:
    static constexpr int kHeight = 9;

    ProgressBar(QWidget *parent, double value);
    void setValue(double value);
    [[nodiscard]] double target() const;
    [[nodiscard]] double shown() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    // The glow at its full reach, with the bar.
    [[nodiscard]] QRect castArea() const override;
    void paintCast(QPainter &p, const QRegion &region) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The track, the fill and its glow where p is clipped to.
    void paintBar(QPainter &p) const;

private:
    ui::AnimatedValue *m_value;
};

} // namespace ivra::onboarding
