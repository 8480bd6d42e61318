#pragma once

#include <QColor>

namespace ivra::study {

// Colours of the study screens, named by role.
inline const QColor kPageNavy = QColor::fromRgba(0xFF0B1247);
inline const QColor kInk = QColor::fromRgba(0xFF1A237E);
inline const QColor kIndigoText = QColor::fromRgba(0xFF3949AB);
inline const QColor kBodyText = QColor::fromRgba(0xFF22242A);
inline const QColor kMint = QColor::fromRgba(0xFF7CF0B0);
inline const QColor kRightMint = QColor::fromRgba(0xFF6EE7A8);
inline const QColor kWrongPink = QColor::fromRgba(0xFFFF8A8E);
inline const QColor kRightGreen = QColor::fromRgba(0xFF22A06B);
inline const QColor kRightFill = QColor::fromRgba(0xFFE9F8F0);
inline const QColor kRightText = QColor::fromRgba(0xFF14532D);
inline const QColor kWrongRed = QColor::fromRgba(0xFFE5484D);
inline const QColor kWrongFill = QColor::fromRgba(0xFFFDEDEE);
inline const QColor kWrongText = QColor::fromRgba(0xFF7F1D1D);
inline const QColor kChipFill = QColor::fromRgba(0xFFEEF0FF);
inline const QColor kAmber = QColor::fromRgba(0xFFFFB020);
inline const QColor kGold = QColor::fromRgba(0xFFFFD36E);
inline const QColor kSky = QColor::fromRgba(0xFF3FD0FF);

// Icons of the study screens (code points of the app's icon table).
inline constexpr uint kIconClose = 0xF647;
inline constexpr uint kIconTranslate = 0xF0250;
inline constexpr uint kIconShare = 0xF826;
inline constexpr uint kIconRestart = 0xF0106;
inline constexpr uint kIconCheck = 0xF636;
inline constexpr uint kIconCheckCircle = 0xF625;
inline constexpr uint kIconCancel = 0xF854;
inline constexpr uint kIconSparkle = 0xF596;
inline constexpr uint kIconBack = 0xF572;
inline constexpr uint kIconForward = 0xF57A;
inline constexpr uint kIconFlag = 0xF707;
inline constexpr uint kIconHome = 0xF7F5;
inline constexpr uint kIconChevronLeft = 0xF63A;
inline constexpr uint kIconChevronRight = 0xF63B;
inline constexpr uint kIconShow = 0xF776;
inline constexpr uint kIconLearning = 0xF00FC;
inline constexpr uint kIconMastered = 0xF635;
inline constexpr uint kIconTimer = 0xF023C;
inline constexpr uint kIconSummary = 0xF8B4;
inline constexpr uint kIconHighlight = 0xF01D4;
inline constexpr uint kIconTip = 0xF855;

} // namespace ivra::study
