#pragma once

#include <ui_kit/kit/pressable.h>
#include <ui_kit/kit/room_box.h>

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::home {

class HomePlusFace;

// The round gradient plus button of the ask card, pulsing for ever. It is the tap area, with room
// for its pulse, over the box of its face, whose glow reaches further, which the card lays out.
class HomePlusButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    static constexpr int kSize = 64; // the circle's
    // parent is the card, with space around the button for the glow; its layout takes the face's
    // layoutItem. haptics feels the tap; nullptr: not felt.
    HomePlusButton(QWidget *parent, ui::Haptics *haptics, std::function<void()> onTap);
    ~HomePlusButton() override;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] HomePlusFace *face() const { return m_face; }

private:
    QPointer<HomePlusFace> m_face;
};

// What the plus button shows: the circle with its icon and glow, pulsing, and shrunk while pressed.
// It keeps the button over its box.
class HomePlusFace final : public kit::RoomWidget {
    Q_OBJECT
public:
    explicit HomePlusFace(HomePlusButton *button);

    // The button's.
    [[nodiscard]] QSize sizeHint() const override;

    // The glow's reach past the button's box of that size, the pulse at its largest.
    [[nodiscard]] QMarginsF reachPast(QSize box) const override;
    [[nodiscard]] QRect paintedArea() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void frameChanged() override;

private:
    [[nodiscard]] double pulseScale() const;

    HomePlusButton *m_button;
    ui::AnimationController *m_pulse;
    QImage m_picture; // the button at rest
};

} // namespace ivra::home
