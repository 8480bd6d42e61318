#pragma once

#include <QWidget>

namespace ivra::ui {
class AnimatedValue;
}

namespace ivra::onboarding {

// The flow's progress: a glowing cyan-to-white fill growing from the start edge, never less
// than 4 % of the track so the first step still shows some.
class ProgressBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 9;

    ProgressBar(QWidget *parent, double value);
    void setValue(double value);
    [[nodiscard]] double target() const;
    [[nodiscard]] double shown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ui::AnimatedValue *m_value;
};

} // namespace ivra::onboarding
