#pragma once

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/scaffold/stagger_gate.h>

#include <QColor>
#include <QMargins>

#include <array>

// The home page's own colours; the rest are the kit's.
namespace ivra::home {

// The hero card's tag chips.
inline constexpr QColor kTagSnapFill = kit::argb(0xFFEFF1FF);
inline constexpr QColor kTagRecordFill = kit::argb(0xFFEAFBF2);
inline constexpr QColor kTagPdfFill = kit::argb(0xFFFFF4E0);
inline constexpr QColor kTagTutorFill = kit::argb(0xFFFFEEF6);

// The page's column on a narrow or a wide window: the tiles stack on a narrow one (the ask card
// above the streak and goals side by side) and stand in one row on a wide one.
struct HomeArrangement {
    QMargins content;
    std::array<int, 3> gaps; // below the header, the greeting and the tiles
    int tileGap;
    int askCardBelow; // stacked only
};

inline constexpr HomeArrangement kHomeNarrow {
    .content = { 18, 10, 18, 28 }, .gaps = { 18, 18, 16 }, .tileGap = 12, .askCardBelow = 14
};
inline constexpr HomeArrangement kHomeWide {
    .content = { 36, 18, 36, 36 }, .gaps = { 22, 22, 22 }, .tileGap = 20, .askCardBelow = 0
};

// The white ask card's corners and its soft periwinkle glow, which reaches past the tiles beside it:
// the page paints it under them.
inline constexpr double kAskCardRadius = 28;
inline const kit::BoxShadow kAskCardGlow { kit::withAlpha(kit::kPeriwinkle, 0.35), QPointF(0, 12), 30, 0 };

// The ask card's and the tiles' insides.
inline constexpr QMargins kAskCardPadding { 22, 20, 18, 20 };
inline constexpr QMargins kTilePadding { 16, 16, 16, 16 };

// The parts come in one after the other, top to bottom.
struct HomeEntrances {
    kit::IvraEntranceMotion header;
    kit::IvraEntranceMotion greetingLine;
    kit::IvraEntranceMotion askCard;
    kit::IvraEntranceMotion streakTile;
    kit::IvraEntranceMotion goalsTile;
    kit::IvraEntranceMotion recent;
};

inline constexpr HomeEntrances kHomeEntrances {
    .header = { .delayMs = 0, .fadeMs = 350 },
    .greetingLine = { .delayMs = 250, .fadeMs = 400 },
    .askCard = { .delayMs = 150, .fadeMs = 400, .riseMs = 400, .rise = 22 },
    .streakTile = { .delayMs = 250, .fadeMs = 400, .riseMs = 400, .rise = 18 },
    .goalsTile = { .delayMs = 350, .fadeMs = 400, .riseMs = 400, .rise = 18 },
    .recent = { .delayMs = 450, .fadeMs = 400 },
};

// The recent card's rows come in one after the other, this far apart.
inline constexpr kit::IvraEntranceMotion kRecentRowEntrance { .fadeMs = 300, .riseMs = 300, .rise = 8 };
inline constexpr int kRecentRowStepMs = 60;

} // namespace ivra::home
