#pragma once

#include <QList>
#include <QStringList>

namespace ivra::kit {

// What the thinking screen shows; every list holds the eight languages in the order en, ar,
// es, fr, hi, zh, tr, de.
struct IvraThinkingTexts {
    QStringList title;
    QStringList subtitle;
    QList<QStringList> steps; // in display order
};

// The four text sets of the app's long AI tasks.
[[nodiscard]] const IvraThinkingTexts &ivraThinkingSolving();
[[nodiscard]] const IvraThinkingTexts &ivraThinkingSimilar();
[[nodiscard]] const IvraThinkingTexts &ivraThinkingFlashcards();
[[nodiscard]] const IvraThinkingTexts &ivraThinkingQuiz();

// The line under the checklist, the same for every set.
[[nodiscard]] const QStringList &ivraThinkingFootnote();

} // namespace ivra::kit
