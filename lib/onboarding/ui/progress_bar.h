#pragma once

#include <ui_kit/kit/room_box.h>

#include <QMarginsF>
#include <QWidget>

namespace ivra::ui {
class AnimatedValue;
}

namespace ivra::onboarding {

// The flow's progress: a glowing cyan-to-white fill growing from the start edge, never less
// than 4 % of the track so the first step still shows some. Its glow reaches past its box: it
// keeps that reach as room around its box.
class ProgressBar final : public kit::RoomWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 9;

    ProgressBar(QWidget *parent, double value);
    void setValue(double value);
    [[nodiscard]] double target() const;
    [[nodiscard]] double shown() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    // The glow's reach past a box of the bar's height.
    [[nodiscard]] QMarginsF reachPast(QSize box) const override;
    [[nodiscard]] QRect paintedArea() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ui::AnimatedValue *m_value;
};

} // namespace ivra::onboarding
