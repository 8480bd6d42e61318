#pragma once

#include <QImage>
#include <QRectF>

#include <cstdint>
#include <list>
#include <map>
#include <utility>

class QPainter;

namespace ivra::whiteboard {

class BoardLayout;

// Finished ink kept as pixels: the board cut into bands 512 device pixels high, each holding the
// ink of every step before the one playing, drawn once per device scale. A repaint then lays
// down the bands it exposes instead of stroking and shaping everything again. Bands of another
// layout (a relayout, a new width, a cleared board) are dropped; the least recently used go
// first once they pass the budget.
class BoardTiles {
public:
    static constexpr int kBandHeight = 512;

    explicit BoardTiles(std::int64_t budgetBytes = std::int64_t(64) << 20)
        : m_budget(budgetBytes)
    {
    }

    // Lays down the finished ink of steps before `finishedSteps` over visible (board units), the
    // painter set to board units. False when the painter's transform turns or stretches the
    // board unevenly or the exposed bands would not fit the budget: then the caller paints the
    // ink itself.
    bool paint(QPainter &painter, const BoardLayout &layout, int finishedSteps, const QRectF &visible);

    void clear();
    [[nodiscard]] std::int64_t bytes() const { return m_bytes; }

private:
    struct Band {
        QImage image; // null while no ink reaches it
        int steps = 0; // the steps drawn into it
        bool drawn = false;
    };
    using Key = std::pair<double, int>; // device pixels per board unit, band index
    struct Entry {
        Key key;
        Band band;
    };

    Band &band(const Key &key);
    void draw(Band &band, const Key &key, const BoardLayout &layout, int finishedSteps, int hints);
    void trim();

    std::int64_t m_budget;
    std::int64_t m_bytes = 0;
    std::uint64_t m_layout = 0;
    double m_widthScale = 0; // device scale over pixel ratio: the view's width over the board's
    std::list<Entry> m_recent; // most recently used first
    std::map<Key, std::list<Entry>::iterator> m_index;
};

} // namespace ivra::whiteboard
