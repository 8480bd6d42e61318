#pragma once

#include <QWidget>

namespace ivra::kit {

// A white rounded panel with the kit's card shadow; children go in its layout.
class IvraCardBox final : public QWidget {
    Q_OBJECT
public:
    IvraCardBox(QWidget *parent, double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
};

} // namespace ivra::kit
