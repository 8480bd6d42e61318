#pragma once

#include <whiteboard/engine/render/board_layout.h>
#include <whiteboard/engine/render/wb_fonts.h>

#include <gtest/gtest.h>

namespace ivra::whiteboard {

// Boards laid out with the bundled fonts, on the app's brand colour.
class BoardFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WbFonts::preload(); }

    const WbPalette palette = WbPalette::fromBrand(QColor(0x1A, 0x23, 0x7E));

    [[nodiscard]] BoardLayout board(double width = 1000, bool rtl = false, FigureEngine figures = {}) const
    {
        return BoardLayout(width, rtl, palette, std::move(figures));
    }

    // The items a single block adds at the top of a fresh board, and the board after it.
    struct Laid {
        std::vector<InkItemPtr> items;
        double y0 = 0;
        double y = 0; // the cursor after the block, before the gap addStep adds
    };
    [[nodiscard]] Laid lay(BoardBlock block, double width = 1000, bool rtl = false, FigureEngine figures = {}) const
    {
        BoardLayout layout = board(width, rtl, std::move(figures));
        const double y0 = layout.y;
        layout.addStep(0, LessonStep { {}, { std::move(block) } });
        return { layout.items, y0, layout.y - 26 };
    }

    template <typename T> static const T *as(const InkItemPtr &item) { return dynamic_cast<const T *>(item.get()); }

    template <typename T> static int count(const std::vector<InkItemPtr> &items)
    {
        return int(std::count_if(items.begin(), items.end(), [](const InkItemPtr &i) { return as<T>(i) != nullptr; }));
    }
};

} // namespace ivra::whiteboard
