#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>

class QPainter;
class QWidget;

namespace ivra::ui {
class AnimationController;
}

namespace ivra::kit {

// The indeterminate circular progress indicator: an arc that grows and shrinks four times
// per cycle while turning.
inline constexpr int kSpinnerStrokeMs = 1333;
inline constexpr int kSpinnerCycleMs = 4 * kSpinnerStrokeMs;

// Paints the ring at phase t (0..1 of a cycle), centred in box, stroke inside the box.
void paintSpinner(QPainter &painter, const QRectF &box, const QColor &color, double strokeWidth, double t);

// The phase of a spinner its owner paints: runs only while on and repaints the owner.
class SpinnerAnimation final : public QObject {
    Q_OBJECT
public:
    explicit SpinnerAnimation(QWidget *owner);

    void setRunning(bool running);
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] double phase() const;

private:
    ui::AnimationController *m_controller;
};

} // namespace ivra::kit
