#pragma once

#include <QWidget>

namespace ivra::kit {

// The decorative personalisation wait page (route "transitionpag2").
class Transitionpag2Widget final : public QWidget {
    Q_OBJECT
public:
    explicit Transitionpag2Widget(QWidget *parent = nullptr);
};

} // namespace ivra::kit
