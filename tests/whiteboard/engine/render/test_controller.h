/*
 * Hands the board painter plain values in place of a running player: a test sets the public fields
 * and the BoardSource getters return them. After changing scale, step or narration a test calls
 * relayout(), which builds the layout from them; the getters compute nothing.
 */
#pragma once

#include <whiteboard/engine/render/board_source.h>
#include <whiteboard/engine/render/lesson_board.h>

#include <memory>

namespace ivra::whiteboard {

// The lesson player as the board painter sees it: playback position, scale and the board,
// rebuilt the way the player relayouts (board width = view width / scale).
class TestController final : public BoardSource {
public:
    explicit TestController(WbPalette palette)
        : m_palette(std::move(palette))
    {
    }

    void relayout(double viewWidth, bool appArabic, const std::vector<Lesson> &lessons)
    {
        // A width of zero or less keeps the old layout, so boardLayout() stays null until a first
        // positive width.
        if (viewWidth <= 0)
            return;
        // A view 800 wide at scale 2 gives a board 400 wide.
        layout = layoutLessons(viewWidth / scale, appArabic, m_palette, lessons);
        // The layout is a new object, so the current step is scheduled on it again.
        if (step >= 0 && narration.count() > 0)
            layout->schedule(step, narration);
    }

    [[nodiscard]] int currentStep() const override { return step; }
    [[nodiscard]] double stepProgress() const override { return progress; }
    [[nodiscard]] double boardScale() const override { return scale; }
    [[nodiscard]] const BoardLayout *boardLayout() const override { return layout.get(); }
    [[nodiscard]] BoardStatus status() const override { return playerStatus; }
    [[nodiscard]] const WbPalette &palette() const override { return m_palette; }
    [[nodiscard]] BoardTiles *boardTiles() const override { return tiles; }

    int step = -1;
    double progress = 0;
    double scale = 1;
    std::chrono::milliseconds narration { 0 };
    BoardStatus playerStatus = BoardStatus::empty;
    std::unique_ptr<BoardLayout> layout;
    BoardTiles *tiles = nullptr;

private:
    WbPalette m_palette;
};

} // namespace ivra::whiteboard
