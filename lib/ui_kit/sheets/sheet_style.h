#pragma once

#include <i18n/text_style.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

#include <core/value.h>

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QLinearGradient;
class QRectF;
class QWidget;

namespace ivra::ui {
class Haptics;
}

namespace ivra::kit::sheets {

// The dialogs' and sheets' palette, by role.
inline constexpr QColor kFrameTop = kNavy; // frame gradient, top left
inline constexpr QColor kFrameBottom = kDeepNavy; // frame gradient, bottom right
inline constexpr QColor kAccent = kGold; // default accent, section titles, slider track
inline constexpr QColor kDanger = kit::kDanger;
inline constexpr QColor kOptionAccent = kIndigo; // the options sheet's tiles
inline constexpr QColor kTileGrey = kGrey; // tile subtitle and chevron
inline constexpr QColor kTileTitle = kNavy;
inline constexpr QColor kTilePressed = argb(0xFFEEF0F6);
inline const BoxShadow kDialogShadow { withAlpha(Qt::black, 0.35), { 0, 14 }, 30, 0 };
inline const BoxShadow kSheetShadow { withAlpha(Qt::black, 0.30), { 0, -6 }, 30, 0 }; // above a bottom sheet

// A word-wrapping label in a text style.
[[nodiscard]] QLabel *styledLabel(const QString &text, const i18n::IvraTextStyle &style, QWidget *parent = nullptr);
// An icon's picture in a label, size × size.
[[nodiscard]] QLabel *iconLabel(uint codePoint, int size, const QColor &color, QWidget *parent = nullptr);
// The text cut to width with an ellipsis, as one line in the style's font, for owner to draw.
[[nodiscard]] QString elided(const QWidget *owner, const QString &text, const i18n::IvraTextStyle &style, int width);

// The frames' round close button: a light haptic (when given haptics), then onClose.
[[nodiscard]] QWidget *closeButton(QWidget *parent, double size, std::function<void()> onClose, ui::Haptics *haptics);

// Closes the dialog or sheet route holding widget with result, even when other routes were
// pushed above it; nothing when that route has already gone.
void closeOwnRoute(QWidget *widget, Value result = {});

// The dark frame gradient from the top-left to the bottom-right corner of box.
[[nodiscard]] QLinearGradient frameGradient(const QRectF &box);

} // namespace ivra::kit::sheets
