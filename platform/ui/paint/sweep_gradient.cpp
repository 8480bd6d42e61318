/*
 * Turns a clockwise sweep of colours into Qt's counter-clockwise conical gradient. An angle
 * becomes a turn, the turn a position between start and end, and the position a colour blended
 * from the stops around it.
 */
#include "sweep_gradient.h"

#include <ui/animation/tween.h>

#include <algorithm>
#include <cmath>

namespace ivra::ui {

namespace {
constexpr double kTurn = 2.0 * std::numbers::pi;
} // namespace

SweepGradient::SweepGradient(
    QPointF centre, QList<QColor> colours, QList<double> stops, double startAngle, double endAngle)
    : m_centre(centre)
    , m_colours(std::move(colours))
    , m_stops(std::move(stops))
    , m_start(startAngle)
    , m_end(endAngle)
{
    // Stops of the wrong number are replaced whole, so both lists can share an index; three
    // colours get 0, 0.5 and 1.
    if (m_stops.size() != m_colours.size()) {
        m_stops.clear();
        const qsizetype n = m_colours.size();
        for (qsizetype i = 0; i < n; ++i)
            m_stops.append(n > 1 ? double(i) / double(n - 1) : 0.0);
    }
}

QColor SweepGradient::colourAtStop(double position) const
{
    if (m_colours.isEmpty())
        return Qt::transparent;
    if (position <= m_stops.first())
        return m_colours.first();
    for (qsizetype i = 1; i < m_stops.size(); ++i) {
        if (position <= m_stops[i]) {
            const double span = m_stops[i] - m_stops[i - 1];
            return span > 0 ? lerp(m_colours[i - 1], m_colours[i], (position - m_stops[i - 1]) / span) : m_colours[i];
        }
    }
    return m_colours.last();
}

QColor SweepGradient::colourAtTurn(double turn) const
{
    const double s = m_start / kTurn;
    const double e = m_end / kTurn;
    // An empty or reversed sweep has no length to divide by, so the colour switches from first to
    // last at the start.
    if (e <= s)
        return turn < s ? colourAtStop(0.0) : colourAtStop(1.0);
    return colourAtStop(std::clamp((turn - s) / (e - s), 0.0, 1.0));
}

QColor SweepGradient::colourAt(double angle) const
{
    // fmod keeps the sign, so a quarter turn back gives -0.25, which becomes 0.75 below.
    double turn = std::fmod(angle / kTurn, 1.0);
    if (turn < 0)
        turn += 1.0;
    return colourAtTurn(turn);
}

QConicalGradient SweepGradient::toConical() const
{
    // Between these turns the colour is linear, so stops there reproduce the sweep exactly.
    QList<double> turns { 0.0, 1.0 };
    const double s = m_start / kTurn;
    const double e = m_end / kTurn;
    // A sweep from turn 0.25 to 0.75 puts a stop at 0.5 on turn 0.5.
    for (double p : m_stops)
        turns.append(s + p * (e - s));
    turns.append(s);
    turns.append(e);
    QGradientStops stops;
    for (double turn : turns) {
        // Turns past the circle are dropped; the 0 and 1 listed first still give both ends a
        // colour.
        if (turn < 0.0 || turn > 1.0)
            continue;
        // A clockwise turn t is at 1 - t counter-clockwise.
        stops.append({ 1.0 - turn, colourAtTurn(turn) });
    }
    // Mirroring reverses the order and the sweep's ends were appended last, while setStops expects
    // ascending positions.
    std::ranges::sort(stops, [](const QGradientStop &a, const QGradientStop &b) { return a.first < b.first; });
    QConicalGradient gradient(m_centre, 0.0);
    gradient.setStops(stops);
    return gradient;
}

} // namespace ivra::ui
