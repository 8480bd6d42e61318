#pragma once

#include <QColor>
#include <ui_kit/kit/colors.h>

// The lecture page's sizes, colours, icons and timings, named by role.
namespace ivra::lectures {

// Layout.
inline constexpr int kWideFrom = 900; // two columns from this window width
inline constexpr double kWideMaxWidth = 1180;
inline constexpr double kNarrowMaxWidth = 760;
inline constexpr int kWideFlexText = 7;
inline constexpr int kWideFlexTools = 4;
inline constexpr int kPagePadX = 16;
inline constexpr int kPagePadTop = 8;
inline constexpr int kPagePadBottom = 24;
inline constexpr int kCardGap = 16;
inline constexpr int kColumnGap = 16;
inline constexpr int kLoadingSpinner = 36;

// The player's card around the lecture player.
inline constexpr double kPlayerCardRadius = 22;
inline constexpr int kPlayerInsetX = 6;
inline constexpr int kPlayerInsetY = 4;

// The text card and the study tools card.
inline constexpr double kCardRadius = 24;
inline constexpr int kCardPadding = 18;
inline constexpr int kCardSectionGap = 14;

// Action chips.
inline constexpr double kChipIcon = 17;
inline constexpr double kChipGap = 6;
inline constexpr double kChipLabelSize = 13.5;
inline constexpr double kChipRadius = 14;
inline constexpr double kChipPadX = 12;
inline constexpr double kChipPadY = 9;
inline constexpr double kChipSpinnerStroke = 2;
inline constexpr double kChipDisabledOpacity = 0.45;
inline constexpr int kChipSpacing = 8;
inline constexpr QColor kChipInk = kit::kIndigo;
inline constexpr QColor kChipFill = kit::kLavender;

// The Summary / Transcript switch.
inline const QColor kTabsBox = QColor::fromRgba(0xFFF1F2F8);
inline constexpr QColor kTabsSelected = kit::kNavy;
inline constexpr double kTabsBoxRadius = 16;
inline constexpr int kTabsBoxPadding = 4;
inline constexpr double kTabRadius = 12;
inline constexpr int kTabPadY = 10;
inline constexpr double kTabLabelSize = 14.5;
inline constexpr int kTabFillMs = 220;

// The card's body.
inline constexpr int kWritingSpinner = 30;
inline constexpr double kWritingSpinnerStroke = 3;
inline constexpr int kWritingPulseMs = 900;
inline constexpr double kWritingLowOpacity = 0.35;
inline constexpr int kBodyMinHeight = 140;
inline constexpr QColor kBodyInk = kit::kInk;
inline constexpr double kBodyTextSize = 15.5;
inline constexpr int kBodyWeight = 500; // as the recordings tab's summary preview
inline constexpr double kBodyLineHeight = 1.65;

// Study tools.
inline constexpr QColor kQuizColor = kit::kAmber;
inline constexpr QColor kCardsColor = kit::kPink;
inline constexpr double kToolTile = 40;
inline constexpr double kToolTileRadius = 13;
inline constexpr double kToolIcon = 22;
inline constexpr double kToolTint = 0.18; // the tile's alpha
inline constexpr double kToolIconDarken = 0.25; // towards black
inline constexpr double kToolLineHeight = 1.35;

} // namespace ivra::lectures
