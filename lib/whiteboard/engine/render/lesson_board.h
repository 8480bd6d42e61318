#pragma once

#include "board_layout.h"

#include <memory>
#include <vector>

namespace ivra::whiteboard {

// A board of the given lessons, as the lesson player draws it anew: each lesson's steps are
// written in its own direction (Arabic when its language starts with "ar"), a wavy rule stands
// before every lesson but the first, and steps are numbered across all lessons.
[[nodiscard]] std::unique_ptr<BoardLayout> layoutLessons(double width, bool rtl, const WbPalette &palette,
    const std::vector<Lesson> &lessons, const FigureEngine &figures = {});

} // namespace ivra::whiteboard
