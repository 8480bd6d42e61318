/*
 * Lays out lessons one after another on a single new board, adding their steps through BoardLayout
 * with one running index.
 */
#include "lesson_board.h"

#include <cmath>

namespace ivra::whiteboard {

std::unique_ptr<BoardLayout> layoutLessons(
    double width, bool rtl, const WbPalette &palette, const std::vector<Lesson> &lessons, const FigureEngine &figures)
{
    auto layout = std::make_unique<BoardLayout>(width, rtl, palette, figures);
    // No ink is made at a width it cannot be measured against.
    if (!std::isfinite(width) || width <= 0)
        return layout;
    int index = 0;
    for (size_t i = 0; i < lessons.size(); ++i) {
        // Set before the separator is added; it replaces the rtl argument, which lasts only on a
        // board that gets no lessons.
        layout->rtl = lessons[i].language.toLower().startsWith(QLatin1String("ar"));
        if (i > 0)
            layout->addSeparator(index);
        for (const LessonStep &step : lessons[i].steps)
            layout->addStep(index++, step);
    }
    return layout;
}

} // namespace ivra::whiteboard
