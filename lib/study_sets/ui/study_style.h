#pragma once

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

#include <QColor>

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

// The quiz's white question card and its shadow.
inline const kit::BoxDecoration kQuestionCard
    = { .color = Qt::white, .radius = 24, .shadows = { { kit::withAlpha(Qt::black, 0.20), QPointF(0, 10), 24, 0 } } };

} // namespace ivra::study
