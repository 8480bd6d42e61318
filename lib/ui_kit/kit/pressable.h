#pragma once

#include <ui/device/haptics.h>

#include <QAbstractButton>

#include <functional>
#include <limits>
#include <optional>

namespace ivra::ui {
class AnimatedValue;
}

namespace ivra::kit {

class FocusRing;

// How one kind of pressable answers a touch. Kept by reference: pass a style with static storage.
struct IvraPressStyle {
    // Corners this round or rounder make a circle or a pill.
    static constexpr double kRound = std::numeric_limits<double>::infinity();

    int pressMs = 0; // press() glides to 1 and back over this; 0: it follows the finger at once
    std::optional<ui::HapticKind> haptic = {}; // felt on every tap
    double ringRadius = 0; // the focus ring's corners, clamped to half the shorter side
};

// The kit's button: owns the press and its animation, the tap's haptic, activation by Space,
// Enter and Return, Tab focus with a ring in the kit's colour, an accessible name, and clicked().
// It takes presses only while enabled and while something listens to clicked(), so one without
// an action lets touches through to what lies under it. Subclasses paint and read press(); a
// plain IvraPressable paints nothing and serves as the tap area around its children.
class IvraPressable : public QAbstractButton {
    Q_OBJECT
public:
    // haptics: what feels the style's haptic; nullptr: the tap is not felt.
    IvraPressable(QWidget *parent, const IvraPressStyle &st, const QString &name, ui::Haptics *haptics);
    IvraPressable(QWidget *parent, IvraPressStyle &&st, const QString &name, ui::Haptics *haptics) = delete;

    // The callback form of connecting to clicked(): replaces the one given before; empty: none.
    void setOnTap(std::function<void()> onTap);
    // 0 at rest, 1 held down.
    [[nodiscard]] double press() const;
    // Enabled and listened to, and the subclass takes taps now.
    [[nodiscard]] bool isInteractive() const;
    [[nodiscard]] bool isFocusRingShown() const;

Q_SIGNALS:
    void pressChanged(double press);

protected:
    // Whether taps are taken at all; a subclass narrows (busy) or widens (long press) it.
    [[nodiscard]] virtual bool acceptsTaps() const;
    // Lets go of the current press without a tap, and ignores the rest of that gesture.
    void cancelPress();
    // What feels its taps; nullptr: none.
    [[nodiscard]] ui::Haptics *haptics() const { return m_haptics; }

    [[nodiscard]] bool hitButton(const QPoint &pos) const override;
    void nextCheckState() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    [[nodiscard]] bool isListened() const;
    void followDown();
    void runOnTap() const;

    const IvraPressStyle &m_st;
    ui::Haptics *m_haptics;
    ui::AnimatedValue *m_press;
    std::function<void()> m_onTap; // what clicked() runs, through m_tap
    QMetaObject::Connection m_tap;
    FocusRing *m_ring = nullptr; // made on first focus
    bool m_cancelled = false;
};

// What an icon-only button is called: the icon's own name in words ("arrow back"); empty for
// an unknown icon.
[[nodiscard]] QString iconName(uint icon);

} // namespace ivra::kit
