#pragma once

#include <QWidget>

#include <functional>

#include <ui/text/icons.h>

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

    IvraPracticeScreen(QWidget *parent, Options options);

    [[nodiscard]] SolveScreenFrame *frame() const { return m_frame; }

private:
    SolveScreenFrame *m_frame;
};

} // namespace ivra::solve
