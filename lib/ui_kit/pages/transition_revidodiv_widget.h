#pragma once

#include <QWidget>

namespace ivra::kit {

// The decorative problem-analysis wait page (route "transitionRevidodiv").
class TransitionRevidodivWidget final : public QWidget {
    Q_OBJECT
public:
    explicit TransitionRevidodivWidget(QWidget *parent = nullptr);
};

} // namespace ivra::kit
