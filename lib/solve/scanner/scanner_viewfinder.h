#pragma once

#include <QSizeF>
#include <QWidget>

class QLabel;
class QPainter;

namespace ivra::ui {
class AnimationController;
}

namespace ivra::solve {

// The viewfinder's four corner brackets around a frame of the given size.
struct CornersPainterStyle {
    double arm = 34; // along each edge from the corner
    double radius = 18;
    double shadowWidth = 7;
    double shadowAlpha = 0.25;
    double lineWidth = 4;
};

class CornersPainter {
public:
    explicit CornersPainter(CornersPainterStyle st = {})
        : m_st(st)
    {
    }
    // A dark stroke first, then the white one over it, both with round caps.
    void paint(QPainter &painter, const QSizeF &size) const;

private:
    CornersPainterStyle m_st;
};

struct ScannerViewfinderStyle {
    QSizeF frame = { 270, 230 };
    double pulseScale = 0.025; // grows to 1.025 and back
    int pulseMs = 2800; // each way
    double labelSize = 13.5;
    int labelWeight = 600;
    double pillAlpha = 0.45;
    int gap = 16;
};

// The pulsing frame that shows where one question belongs, with its hint under it.
class ScannerViewfinder final : public QWidget {
    Q_OBJECT
public:
    explicit ScannerViewfinder(QWidget *parent);

    [[nodiscard]] double scale() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const ScannerViewfinderStyle m_st;
    ui::AnimationController *m_pulse;
    QLabel *m_label;
};

} // namespace ivra::solve
