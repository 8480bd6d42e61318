#pragma once

#include <QBrush>
#include <QColor>
#include <QConicalGradient>
#include <QList>
#include <QPointF>

#include <numbers>

namespace ivra::ui {

// Colours swept clockwise around a centre from startAngle to endAngle (radians, 0 at three
// o'clock); angles before the start show the first colour and after the end the last. Qt's
// conical gradient runs the other way round and always spans a full turn, so it is built
// mirrored, with the clamped parts as flat stretches.
class SweepGradient {
public:
    // Without stops the colours are spread evenly.
    SweepGradient(QPointF centre, QList<QColor> colours, QList<double> stops = {}, double startAngle = 0.0,
        double endAngle = 2.0 * std::numbers::pi);

    [[nodiscard]] QConicalGradient toConical() const;
    [[nodiscard]] QBrush brush() const { return QBrush(toConical()); }
    // The colour shown at a clockwise angle from three o'clock.
    [[nodiscard]] QColor colourAt(double angle) const;

private:
    [[nodiscard]] QColor colourAtTurn(double turn) const; // turn: 0..1 of a full circle
    [[nodiscard]] QColor colourAtStop(double position) const;

    QPointF m_centre;
    QList<QColor> m_colours;
    QList<double> m_stops;
    double m_start;
    double m_end;
};

} // namespace ivra::ui
