#pragma once

#include <QString>

namespace ivra::solve {

// The answer-format prompts the solving server relies on, sent exactly as written: the runs of
// spaces stand where line breaks would be.

// For a photo solved by the fast model.
[[nodiscard]] const QString &solvePromptTurbo();
// For a photo solved by the thorough model.
[[nodiscard]] const QString &solvePromptReviDodiv();
// For a typed question, which follows directly after its final space.
[[nodiscard]] const QString &solvePromptTyped();

} // namespace ivra::solve
