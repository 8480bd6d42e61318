#pragma once

#include <QColor>
#include <QWidget>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::shell {

struct RippleStyle {
    QColor color;
    int size = 50;
    double borderWidth = 6;
    int periodMs = 1800;
};

// A loading indicator: two rings grow from the centre and fade out, half a period apart.
class RippleSpinner final : public QWidget {
    Q_OBJECT
public:
    RippleSpinner(const RippleStyle &style, QWidget *parent);

    [[nodiscard]] QSize sizeHint() const override { return { m_style.size, m_style.size }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RippleStyle m_style;
    ui::AnimationController *m_animation;
};

} // namespace ivra::shell
