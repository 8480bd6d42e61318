#pragma once

#include <QColor>
#include <ui_kit/kit/colors.h>

namespace ivra::study {

// Colours of the study screens, named by role.
inline constexpr QColor kPageNavy = kit::kDeepNavy;
inline constexpr QColor kIndigoText = kit::kIndigo;
inline constexpr QColor kBodyText = kit::kInk;
inline const QColor kRightMint = QColor::fromRgba(0xFF6EE7A8);
inline const QColor kWrongPink = QColor::fromRgba(0xFFFF8A8E);
inline const QColor kRightGreen = QColor::fromRgba(0xFF22A06B);
inline constexpr QColor kRightFill = kit::kMintFill;
inline const QColor kRightText = QColor::fromRgba(0xFF14532D);
inline constexpr QColor kWrongRed = kit::kDanger;
inline const QColor kWrongFill = QColor::fromRgba(0xFFFDEDEE);
inline const QColor kWrongText = QColor::fromRgba(0xFF7F1D1D);
inline constexpr QColor kChipFill = kit::kLavender;
inline constexpr QColor kViolet = kit::argb(0xFF7C4DFF); // the far end of the periwinkle gradients
// A flashcard's highlights box.
inline constexpr QColor kHighlightFill = kit::argb(0xFFFFF7E0);
inline constexpr QColor kHighlightIcon = kit::argb(0xFFB7791F);
inline constexpr QColor kHighlightTitle = kit::argb(0xFF8A5A00);
inline constexpr QColor kHighlightText = kit::argb(0xFF6B4A00);
// A quiz option dimmed once another was picked.
inline constexpr QColor kDimBadge = kit::argb(0xFFE6E8F2);
inline constexpr QColor kDimText = kit::argb(0xFF7C8290);
inline constexpr QColor kDimLetter = kit::argb(0xFF9AA0AA);
inline constexpr QColor kSkeletonBarGrey = kit::argb(0xFFE3E6F3); // the live page's loading bars
inline constexpr QColor kPdfSubject = kit::argb(0xFF7A808C); // the quiz sheet's subject line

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
