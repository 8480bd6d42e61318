#pragma once

#include <QWidget>

namespace ivra::solve {

// The scanner's explainer dialog: the four ways to add a question.
class ExpainerWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ExpainerWidget(QWidget *parent = nullptr);
};

} // namespace ivra::solve
