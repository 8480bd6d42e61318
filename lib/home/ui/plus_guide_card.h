#pragma once

#include <ui/overlay/coach_mark.h>

#include <QList>
#include <QWidget>

#include <functional>

namespace ivra::kit {
class HeldShadows;
class IvraGlowButton;
} // namespace ivra::kit

namespace ivra::ui {
class AnimationController;
class Haptics;
} // namespace ivra::ui

namespace ivra::home {

struct PlusGuidePlacement;

// The walkthrough's card under the plus button: a title, what the button leads to, four chips
// and "Got it", with a pointer up to the button. It spans the overlay's content area and places
// itself in it, and paints the card's glow; a tap beside its column is a tap on the overlay.
class PlusGuideCard final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the "Got it" tap; nullptr: not felt.
    PlusGuideCard(QWidget *parent, ui::Haptics *haptics, std::function<void()> advance);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QWidget *card() const { return m_card; }
    [[nodiscard]] kit::IvraGlowButton *okButton() const { return m_ok; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void place();
    // Where the card and its pointer sit: in a column kGuideContentPadding off the sides.
    [[nodiscard]] PlusGuidePlacement placement() const;
    [[nodiscard]] double pointerLeft() const;

    QWidget *m_card;
    kit::HeldShadows *m_shadows; // the card's glow
    kit::IvraGlowButton *m_ok;
    ui::AnimationController *m_entrance;
    ui::Haptics *m_haptics;
    std::function<void()> m_advance;
};

// The plus button's centre x in window coordinates; none when it is not laid out.
[[nodiscard]] std::optional<double> _plusCenterX(const QWidget *anyInWindow);

// The one-step walkthrough: the plus button in a circle; onTargetTap runs when the button is
// tapped through the hole. Its card feels taps with haptics.
[[nodiscard]] QList<ui::CoachMarkTarget> createWalkthroughTargets(
    ui::Haptics *haptics, std::function<void()> onTargetTap);
[[nodiscard]] ui::CoachMarkOptions plusGuideOptions();

} // namespace ivra::home
