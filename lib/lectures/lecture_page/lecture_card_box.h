#pragma once

#include <QWidget>

namespace ivra::lectures {

// A white card of the kit with its soft shadow, for the lecture page's sections.
class LectureCardBox final : public QWidget {
    Q_OBJECT
public:
    LectureCardBox(QWidget *parent, double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
};

} // namespace ivra::lectures
