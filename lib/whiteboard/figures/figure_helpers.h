#pragma once

#include "fig.h"

#include <whiteboard/api/lesson.h>

#include <QColor>

#include <optional>
#include <vector>

namespace ivra::whiteboard::figures {

// The fixed colours the figure kinds use besides the board's brand.
inline const QColor kFigPaper { 0xFD, 0xFD, 0xFC };
inline const QColor kFigRed { 0xE5, 0x48, 0x4D };
inline const QColor kFigGreen { 0x2F, 0x9E, 0x62 };
inline const QColor kFigBlue { 0x3B, 0x7D, 0xDD };
inline const QColor kFigOrange { 0xE8, 0x89, 0x0C };
inline const QColor kFigGrey { 0x9A, 0xA0, 0xAA };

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
