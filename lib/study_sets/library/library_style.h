#pragma once

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/scaffold/stagger_gate.h>

#include <QColor>
#include <QMargins>

// The library's own colours; the rest are the kit's.
namespace ivra::study {

inline constexpr QColor kLibraryDivider = kit::argb(0xFFE9EBF3);
inline constexpr QColor kLibraryTileFill = kit::argb(0xFFF5F6FC);

// The page's column on a narrow window (everything stacked) and on a wide one (the stats beside
// the title, the sections in two columns).
struct LibraryArrangement {
    QMargins content;
    int headerBelow;
    int sectionGap;
};

inline constexpr LibraryArrangement kLibraryNarrow {
    .content = { 18, 16, 18, 28 }, .headerBelow = 16, .sectionGap = 14
};
inline constexpr LibraryArrangement kLibraryWide { .content = { 36, 22, 36, 36 }, .headerBelow = 22, .sectionGap = 20 };
inline constexpr int kLibraryWideStatsWidth = 340;

// A section card's corners and the shadow it casts; the sections stand closer than it reaches, so
// the page paints it under them all.
inline constexpr double kLibrarySectionRadius = 26;
inline constexpr kit::BoxShadow kLibrarySectionShadow { kit::blackAt(int(0.18 * 255)), QPointF(0, 10), 22, 0 };

// The parts come in one after the other, top to bottom.
struct LibraryEntrances {
    kit::IvraEntranceMotion subtitle;
    kit::IvraEntranceMotion stats;
    kit::IvraEntranceMotion flashcards;
    kit::IvraEntranceMotion quizzes;
    kit::IvraEntranceMotion solutions;
};

inline constexpr LibraryEntrances kLibraryEntrances {
    .subtitle = { .delayMs = 200, .fadeMs = 400 },
    .stats = { .delayMs = 150, .fadeMs = 400, .riseMs = 400, .rise = 16 },
    .flashcards = { .delayMs = 350, .fadeMs = 400, .riseMs = 400, .rise = 20 },
    .quizzes = { .delayMs = 450, .fadeMs = 400, .riseMs = 400, .rise = 20 },
    .solutions = { .delayMs = 550, .fadeMs = 400, .riseMs = 400, .rise = 20 },
};

} // namespace ivra::study
