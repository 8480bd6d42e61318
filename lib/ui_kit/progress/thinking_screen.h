#pragma once

#include "thinking_texts.h"

#include <QWidget>

class QLabel;

namespace ivra::ui {
class Haptics;
}

namespace ivra::ui {
class AnimationController;
}

namespace ivra::kit {

class ThinkingBar;
class ThinkingStepRow;

// The full-screen display shown while the server works on a long AI task: the emblem in a
// turning ring, a title, a progress bar and a checklist of the task's steps. It is driven by
// time alone against the expected duration, stops at 95 % and never closes itself.
class IvraThinkingScreen final : public QWidget {
    Q_OBJECT
public:
    // haptics feels each step reached; nullptr: not felt.
    IvraThinkingScreen(QWidget *parent, IvraThinkingTexts texts, int seconds, ui::Haptics *haptics);

    // The bar's filled share, 0..0.95.
    [[nodiscard]] double fraction() const { return m_value; }
    [[nodiscard]] QString progressLabel() const;
    // The step in progress; the number of steps once all are done.
    [[nodiscard]] int currentStep() const { return m_step; }
    [[nodiscard]] int stepCount() const { return int(m_rows.size()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onProgress(double t);
    void refreshRows();
    [[nodiscard]] QWidget *buildEmblemBlock();

    IvraThinkingTexts m_texts;
    ui::Haptics *m_haptics;
    ui::AnimationController *m_p;
    ui::AnimationController *m_spin;
    QWidget *m_backdrop;
    ThinkingBar *m_bar;
    QLabel *m_percent;
    std::vector<ThinkingStepRow *> m_rows;
    double m_value = 0;
    int m_step = 0;
};

} // namespace ivra::kit
