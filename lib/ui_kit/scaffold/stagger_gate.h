#pragma once

#include <QtGlobal>

#include <optional>

class QWidget;

namespace ivra {
class Clock;
}

namespace ivra::kit {

// A list item's entrance: after delayMs it fades in over fadeMs while rising from rise below
// its place over riseMs (ease-out cubic).
struct IvraEntranceMotion {
    int delayMs = 0;
    int fadeMs = 0;
    int riseMs = 0;
    double rise = 0;
};

// Puts child (in its place) inside a new wrapper that plays the entrance, so the item keeps
// any effect of its own; returns the wrapper.
[[nodiscard]] QWidget *ivraEnter(QWidget *child, const IvraEntranceMotion &motion);

// The entrance of a list item: after 40 ms × min(index, 10) it fades in over 600 ms while
// rising from 14 below its place over 760 ms (ease-out cubic). Returns a new wrapper around
// child (in child's place), so the item keeps any effect of its own.
[[nodiscard]] QWidget *ivraStagger(QWidget *child, int index);

// Lets only the first items of a list enter, and only while the list is new: items below
// index 12 built within 0.9 s of the first wrap call. A screen keeps one gate per list.
class IvraStaggerGate {
public:
    // clock: whose monotonic time measures the window.
    explicit IvraStaggerGate(const Clock &clock)
        : m_clock(clock)
    {
    }

    static constexpr int kMaxAnimated = 12;
    static constexpr int kWindowMs = 900;

    // The child itself, or the child inside its entrance (ivraStagger).
    [[nodiscard]] QWidget *wrap(QWidget *child, int index);

private:
    const Clock &m_clock;
    std::optional<qint64> m_startMs;
};

} // namespace ivra::kit
