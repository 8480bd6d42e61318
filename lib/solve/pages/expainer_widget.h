#pragma once

#include <QWidget>

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

// The scanner's explainer dialog: the four ways to add a question.
class ExpainerWidget final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the closing button's tap; nullptr: not felt.
    explicit ExpainerWidget(ui::Haptics *haptics, QWidget *parent = nullptr);
};

} // namespace ivra::solve
