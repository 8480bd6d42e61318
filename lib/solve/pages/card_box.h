#pragma once

#include <QWidget>

namespace ivra::solve {

// A white rounded panel with the kit's card shadow; children go in its layout.
class CardBox final : public QWidget {
    Q_OBJECT
public:
    CardBox(QWidget *parent, double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
};

} // namespace ivra::solve
