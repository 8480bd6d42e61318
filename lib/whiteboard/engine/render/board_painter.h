#pragma once

#include <QSizeF>

class QPainter;

namespace ivra::whiteboard {

class BoardLayout;
class BoardSource;
class InkItem;

// An item's progress within its own time at the current step's progress p: 1 for earlier
// steps, 0 for later ones.
[[nodiscard]] double localProgress(const InkItem &item, int currentStep, double p);

// Paints the board as playback has revealed it, with the pen marker while playing.
class BoardPainter {
public:
    explicit BoardPainter(const BoardSource &source)
        : m_source(source)
    {
    }

    // Earlier steps whole, the current one at its progress; the pen marker sits on the last
    // item in board order that is still being drawn.
    void paint(QPainter &painter, QSizeF size) const;

private:
    const BoardSource &m_source;
};

} // namespace ivra::whiteboard
