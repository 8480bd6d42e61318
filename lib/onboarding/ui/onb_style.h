#pragma once

#include <i18n/text_style.h>
#include <ui/animation/curves.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

#include <QColor>
#include <QMargins>
#include <QString>

#include <optional>

class QPainter;
class QRectF;
class QTextOption;

// The onboarding's palette, curves and typefaces, shared by its page, pickers and scenes.
namespace ivra::onboarding::style {

inline const QColor kMist = QColor::fromRgb(0xE6E9F2);
// The confetti's and the selection burst's colours, in order.
inline const QColor kBurstPalette[] = { kit::kGold, kit::kCyan, kit::kPink, kit::kGreen, Qt::white, kit::kAmber };

// The page's top bar (back, brand or progress, voice and language) and the main button's row
// under the stage; the top bar keeps further from the sides on a wide window.
struct PageBars {
    QMargins topNarrow;
    QMargins topWide;
    QMargins mainButtonRow;
};

// A chosen answer tile's shadow; it comes in with the tile's white.
inline const kit::BoxShadow kChosenTileShadow { kit::withAlpha(kit::kIndigo, 0.25), QPointF(0, 8), 18, 0 };

inline constexpr PageBars kPageBars {
    .topNarrow = { 12, 8, 12, 6 },
    .topWide = { 28, 8, 28, 6 },
    .mainButtonRow = { 22, 4, 22, 6 },
};

[[nodiscard]] QColor alpha(QColor color, double a);

// Progress of t through the window a..b, clamped to 0..1 and eased (ease-out cubic by default).
[[nodiscard]] double seg(double t, double a, double b, const ui::Curve &curve = ui::Curves::easeOutCubic);

// The plain face: Tajawal in Arabic, Outfit otherwise.
[[nodiscard]] i18n::IvraTextStyle typeface(
    double size, int weight, const QColor &color = Qt::white, std::optional<double> height = {});
// The handwritten face: Aref Ruqaa in Arabic, Kalam otherwise.
[[nodiscard]] i18n::IvraTextStyle hand(double size, int weight = 700);
// Kalam whatever the language, for formulas.
[[nodiscard]] i18n::IvraTextStyle handLatin(double size, const QColor &color);
// Outfit whatever the language, for numbers shown left to right.
[[nodiscard]] i18n::IvraTextStyle digits(double size, int weight, const QColor &color = Qt::white);

// Text drawn in a box with the painter's font and pen; the direction follows the interface.
void drawText(QPainter &p, const QRectF &box, const QString &text, const i18n::IvraTextStyle &st, int flags);
// Text drawn in a box as option lays it out.
void drawLines(
    QPainter &p, const QRectF &box, const QString &text, const i18n::IvraTextStyle &st, const QTextOption &option);

// Lines broken between words, and inside a word only where that word alone is wider than the
// line, so no word is cut at the box's edge.
[[nodiscard]] QTextOption wrappedLines(Qt::Alignment alignment, Qt::LayoutDirection direction);
// The height of text drawn by the option above in lines width wide.
[[nodiscard]] double wrappedHeight(const QString &text, const i18n::IvraTextStyle &st, double width);
// Whether text takes one line of that option's width.
[[nodiscard]] bool fitsOneLine(const QString &text, const i18n::IvraTextStyle &st, double width);

} // namespace ivra::onboarding::style
