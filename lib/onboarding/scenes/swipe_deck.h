#pragma once

#include "scene_sprite.h"
#include "scene_view.h"

#include <QPointF>

#include <functional>
#include <optional>

namespace ivra {
class Clock;
}
namespace ivra::ui {
class AnimationController;
class Haptics;
} // namespace ivra::ui

namespace ivra::kit {
class IvraPressable;
}

namespace ivra::onboarding {

// Five statement cards to swipe right (sounds like me) or left (doesn't), by dragging, with the
// two buttons under the stack or with the arrow keys while it has the focus (a ring round the top
// card shows it). A decided card flies off for 340 ms, during which the deck takes no other drag
// or decision.
class SwipeDeck final : public SceneView {
    Q_OBJECT
public:
    static constexpr int kCards = 5;
    static constexpr int kFlyMs = 340;
    static constexpr int kBackMs = 360;

    SwipeDeck(QWidget *parent, ui::Haptics &haptics, const Clock &clock, std::function<void(int, bool)> onSwipe,
        std::function<void()> onDone);

    // The drag, in design units.
    void panStart();
    void panUpdate(QPointF delta);
    void panEnd(QPointF velocity);
    void decide(bool yes);

    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] QPointF offset() const;
    [[nodiscard]] bool inFlight() const { return m_decision.has_value(); }
    // The ring round the top card while the arrow keys reach the deck.
    [[nodiscard]] bool showsFocusRing() const { return hasFocus() && m_index < kCards; }
    [[nodiscard]] kit::IvraPressable *noButton() const { return m_no; }
    [[nodiscard]] kit::IvraPressable *yesButton() const { return m_yes; }

protected:
    void paintScene(QPainter &p) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void paintCard(QPainter &p, int card, double tilt, bool withArt = true);
    // The cards under the top one, `progress` of the way up to the next place.
    void paintUnder(QPainter &p, double progress, bool withArt);
    // The card's box, statement and count, warmed towards the tilted colour by warm (0..1).
    void paintFace(QPainter &p, int card, double warm) const;
    void landed();

    ui::Haptics &m_haptics;
    const Clock &m_clock;
    std::function<void(int, bool)> m_onSwipe;
    std::function<void()> m_onDone;
    ui::AnimationController *m_back;
    ui::AnimationController *m_fly;
    ui::AnimationController *m_art;
    ui::AnimationController *m_cheer;
    kit::IvraPressable *m_no;
    kit::IvraPressable *m_yes;
    int m_index = 0;
    QPointF m_drag;
    QPointF m_release;
    std::optional<bool> m_decision;
    QPointF m_lastPos; // the mouse, in design units
    QPointF m_velocity;
    qint64 m_lastMoveMs = 0;
    bool m_dragging = false;
    SceneSprite m_faces[kCards]; // each card's face untilted
    SceneSprite m_stack; // the cards under the top one at rest, for m_stackIndex
    int m_stackIndex = -1;
};

} // namespace ivra::onboarding
