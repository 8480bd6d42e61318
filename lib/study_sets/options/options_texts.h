#pragma once

#include <QString>

namespace ivra::study {

// The options dialogs' texts. Keys that differ between the two dialogs end in "_q" (quiz) or
// "_c" (flashcards); optionsText picks the dialog's own.
[[nodiscard]] QString optionsText(const QString &key, bool quiz);

} // namespace ivra::study
