#pragma once

#include <ui_kit/kit/colors.h>
#include <ui_kit/scaffold/stagger_gate.h>

#include <QColor>
#include <QMargins>

// The study result pages' own colours.
namespace ivra::study {

inline constexpr QColor kPointsGrey = kit::argb(0xFFCCCCCC); // the points line after a set
inline constexpr QColor kCardsBoxFill = kit::argb(0xFF1E1E3F);

// The quiz result's column, top to bottom: the score ring, the verdict, the count of correct
// answers, the message and the two buttons; the count and the message come in after the verdict.
struct QuizResultLayout {
    QMargins content;
    int ringBelow;
    int verdictBelow;
    int countBelow;
    int messageBelow;
    int buttonsGap;
    kit::IvraEntranceMotion countEntrance;
    kit::IvraEntranceMotion messageEntrance;
};

inline constexpr QuizResultLayout kQuizResultLayout {
    .content = { 24, 24, 24, 24 },
    .ringBelow = 26,
    .verdictBelow = 10,
    .countBelow = 10,
    .messageBelow = 32,
    .buttonsGap = 12,
    .countEntrance = { .delayMs = 300, .fadeMs = 400 },
    .messageEntrance = { .delayMs = 450, .fadeMs = 400 },
};

} // namespace ivra::study
