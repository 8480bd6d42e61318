#pragma once

namespace ivra::whiteboard {

class BoardLayout;
class BoardTiles;
struct WbPalette;

enum class BoardStatus { empty, listening, thinking, playing, paused, finished };

// What the board painter reads from the lesson player: where playback stands and the board it
// draws. The player repaints the board on every relayout and playback tick.
class BoardSource {
public:
    virtual ~BoardSource() = default;

    [[nodiscard]] virtual int currentStep() const = 0; // -1 before playback
    [[nodiscard]] virtual double stepProgress() const = 0; // 0..1 of the current step
    [[nodiscard]] virtual double boardScale() const = 0; // view width / board width
    [[nodiscard]] virtual const BoardLayout *boardLayout() const = 0; // none before the first lesson
    [[nodiscard]] virtual BoardStatus status() const = 0;
    [[nodiscard]] virtual const WbPalette &palette() const = 0;
    // Where finished ink is kept between repaints; without it every repaint draws all of it.
    [[nodiscard]] virtual BoardTiles *boardTiles() const { return nullptr; }
};

} // namespace ivra::whiteboard
