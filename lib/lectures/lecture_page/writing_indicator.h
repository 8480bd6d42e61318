#pragma once

#include <QWidget>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::kit {
class SpinnerAnimation;
}

namespace ivra::lectures {

// A spinner over "IvraAI is writing…", which fades in and out; it runs only while shown.
class WritingIndicator final : public QWidget {
    Q_OBJECT
public:
    WritingIndicator(QWidget *parent, QString text);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool isRunning() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QString m_text;
    kit::SpinnerAnimation *m_spinner;
    ui::AnimationController *m_pulse;
};

} // namespace ivra::lectures
