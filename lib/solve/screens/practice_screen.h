#pragma once

#include <QWidget>

#include <functional>

#include <ui/text/icons.h>

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

class SolveScreenFrame;

// A similar problem to try, a place for the student's working and the way to its solution.
class IvraPracticeScreen final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString problem; // the similar problem's text
        std::function<void()> onShowSolution;
        std::function<void()> onHome; // also the leading button's action
        uint leadingIcon = icons::round::kArrowBack;
    };

    // haptics feels the leading button's tap; nullptr: not felt.
    IvraPracticeScreen(QWidget *parent, Options options, ui::Haptics *haptics);

    [[nodiscard]] SolveScreenFrame *frame() const { return m_frame; }

private:
    SolveScreenFrame *m_frame;
};

} // namespace ivra::solve
