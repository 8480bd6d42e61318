#pragma once

#include <i18n/text_style.h>
#include <ui/animation/curves.h>
#include <ui_kit/kit/colors.h>

#include <QColor>
#include <QString>

#include <optional>

class QPainter;
class QRectF;

// The onboarding's palette, curves and typefaces, shared by its page, pickers and scenes.
namespace ivra::onboarding::style {

inline const QColor kMist = QColor::fromRgb(0xE6E9F2);
// The confetti's and the selection burst's colours, in order.
inline const QColor kBurstPalette[] = { kit::kGold, kit::kCyan, kit::kPink, kit::kGreen, Qt::white, kit::kAmber };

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

// Icons of the onboarding (code points of the app's icon table).
inline constexpr uint kIconBack = 0xF572;
inline constexpr uint kIconForward = 0xF57A;
inline constexpr uint kIconLanguage = 0xF1AB;
inline constexpr uint kIconVoiceOn = 0xF029A;
inline constexpr uint kIconVoiceOff = 0xF0299;
inline constexpr uint kIconSearch = 0xF013D;
inline constexpr uint kIconCheck = 0xF636;
inline constexpr uint kIconCheckCircle = 0xF635;
inline constexpr uint kIconSchool = 0xF549;
inline constexpr uint kIconStar = 0xF01D4;
inline constexpr uint kIconPerson = 0x10F501;
inline constexpr uint kIconCap = 0x10F502;
inline constexpr uint kIconEdit = 0x10F503;
inline constexpr uint kIconQuote = 0x10F504;
inline constexpr uint kIconBell = 0x10F505;
inline constexpr uint kIconFire = 0x10F506;
inline constexpr uint kIconMic = 0xF8BD;
inline constexpr uint kIconCamera = 0xF29B;
inline constexpr uint kIconNotes = 0xF8B4;
inline constexpr uint kIconCards = 0xF01E8;
inline constexpr uint kIconTutor = 0xF596;
inline constexpr uint kIconHeart = 0xF738;
inline constexpr uint kIconPlace = 0x10F507;
inline constexpr uint kIconLevel = 0x10F508;
inline constexpr uint kIconFocus = 0xF5CA;

// Text drawn in a box with the painter's font and pen; the direction follows the interface.
void drawText(QPainter &p, const QRectF &box, const QString &text, const i18n::IvraTextStyle &st, int flags);

} // namespace ivra::onboarding::style
