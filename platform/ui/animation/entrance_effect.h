#pragma once

#include "curves.h"

#include <QObject>
#include <QPointF>

#include <optional>

class QWidget;

namespace ivra::ui {

class AnimationController;

// Timing of one part of an entrance: wait delayMs after start(), then run durationMs along curve.
struct Motion {
    Motion(int durationMs = 0, Curve curve = Curves::linear, int delayMs = 0)
        : durationMs(durationMs)
        , curve(std::move(curve))
        , delayMs(delayMs)
    {
    }
    int durationMs;
    Curve curve;
    int delayMs;
};

// Short entrance of a widget: any mix of fade, move, scale and rotation, each with its own
// delay, duration and curve, shown by a snapshot of the widget in its place (scale and rotation
// about its centre, inside its own rectangle), never as a graphics effect, so entrances nest
// inside sheets, dialogs and fading routes. Before start() and during a part's delay the widget
// shows that part's start state, so a fade from 0 keeps it hidden. Keys stay with the widget; the
// pointer passes it by until it rests. An entrance that ends at rest leaves the widget painting
// itself.
class EntranceEffect final : public QObject {
    Q_OBJECT
public:
    // The widget owns it.
    explicit EntranceEffect(QWidget *target);
    // The latest entrance made on widget.
    [[nodiscard]] static EntranceEffect *of(const QWidget *widget);

    EntranceEffect &fade(double from, double to, Motion motion);
    EntranceEffect &move(QPointF from, QPointF to, Motion motion);
    EntranceEffect &scale(double from, double to, Motion motion);
    EntranceEffect &rotate(double fromTurns, double toTurns, Motion motion);

    void start();
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] double opacity() const;
    [[nodiscard]] QPointF offset() const;
    [[nodiscard]] double scaleFactor() const;
    [[nodiscard]] double turns() const;

private:
    template <typename T> struct Part {
        T from;
        T to;
        Motion motion;
    };
    template <typename T> [[nodiscard]] T current(const std::optional<Part<T>> &part, T rest) const;
    void extendTo(const Motion &motion);
    void changed();

    QWidget *m_target;
    AnimationController *m_timeline;
    int m_totalMs = 0;
    std::optional<Part<double>> m_fade;
    std::optional<Part<QPointF>> m_move;
    std::optional<Part<double>> m_scale;
    std::optional<Part<double>> m_rotate;
};

} // namespace ivra::ui
