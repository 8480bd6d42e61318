#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>

namespace ivra {
class Timer;
}
namespace ivra::ui {
class AnimatedValue;
}

namespace ivra::kit {

// A white rounded card around a padded child with an ink well: a tap (light haptic) and a long
// press (medium haptic) each call their callback; without one that gesture is not taken.
class IvraListCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 22;
    static constexpr int kLongPressMs = 500;

    struct Options {
        QWidget *child = nullptr; // taken over
        std::function<void()> onTap = {};
        std::function<void()> onLongPress = {};
        QMargins padding = {};
    };

    IvraListCard(QWidget *parent, Options options);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void longPressed();

    Options m_options;
    ui::AnimatedValue *m_ink;
    Timer *m_longPress;
    bool m_pressed = false;
};

} // namespace ivra::kit
