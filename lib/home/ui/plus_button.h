#pragma once

#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/pressable.h>

#include <QImage>
#include <QWidget>

#include <functional>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::home {

// The round gradient plus button of the ask card, pulsing for ever, and shrunk while pressed. It
// is the tap area, with room for its pulse around the circle; the glow reaches past it, which what
// holds it paints (HeldShadows::cast).
class HomePlusButton final : public kit::IvraPressable, public kit::Casting {
    Q_OBJECT
public:
    static constexpr int kSize = 64; // the circle's
    // haptics feels the tap; nullptr: not felt.
    HomePlusButton(QWidget *parent, ui::Haptics *haptics, std::function<void()> onTap);

    [[nodiscard]] QSize sizeHint() const override;
    // The glow, as far as it shows, with the pulse at its largest.
    [[nodiscard]] QRect castArea() const override;
    void paintCast(QPainter &p, const QRegion &region) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] double pulseScale() const;
    // The circle with its glow and icon, pulsed, where p (in its coordinates) is clipped to.
    void paintPulse(QPainter &p);

    ui::AnimationController *m_pulse;
    QImage m_picture; // the button at rest
};

} // namespace ivra::home
