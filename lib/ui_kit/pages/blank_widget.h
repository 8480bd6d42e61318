#pragma once

#include <QWidget>

namespace ivra::kit {

// An empty routed page (route "blank"): the theme's gradient, and a tap anywhere takes the
// keyboard focus away.
class BlankWidget final : public QWidget {
    Q_OBJECT
public:
    explicit BlankWidget(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace ivra::kit
