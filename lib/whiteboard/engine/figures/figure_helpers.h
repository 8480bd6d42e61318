#pragma once

#include "fig.h"

#include <whiteboard/api/lesson.h>
#include <whiteboard/engine/render/wb_palette.h>

#include <QColor>

#include <optional>
#include <vector>

namespace ivra::whiteboard::figures {

// The fixed colours the figure kinds use besides the board's brand.
inline constexpr QColor kFigPaper = kWbPaper;
inline constexpr QColor kFigRed = kWbRed;
inline constexpr QColor kFigGreen = kWbGreen;
inline constexpr QColor kFigBlue = kWbBlue;
inline constexpr QColor kFigOrange = kWbOrange;
inline constexpr QColor kFigGrey = kWbMuted;

// A figure's box, centred on the board and at most maxWidth wide.
struct FigBox {
    double left = 0;
    double width = 0;
    [[nodiscard]] double right() const { return left + width; }
};
[[nodiscard]] FigBox fgBox(const Fig &fig, double maxWidth);

// A hand-drawn rectangle as four lines overshooting their corners: top, right, bottom, left.
[[nodiscard]] std::vector<Polyline> fgRoughRect(Fig &fig, double x, double y, double w, double h, double amp);

// The role's colour when one is given, else the series colours by position: brand, orange,
// green, blue, red, grey.
[[nodiscard]] QColor fgSeriesColor(const Fig &fig, int index, std::optional<InkColor> color = std::nullopt);

// The colour of a role on the figure's board.
[[nodiscard]] QColor fgRoleColor(const Fig &fig, InkColor role);

// QColor with its alpha set to the fraction.
[[nodiscard]] QColor fgAlpha(QColor color, double alpha);

} // namespace ivra::whiteboard::figures
