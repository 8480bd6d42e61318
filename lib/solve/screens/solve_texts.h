#pragma once

#include <QString>

class QWidget;

namespace ivra::solve {

// The solving screens' own texts in the interface language, by key ("solution", "answer",
// "translate", ...). "{x}" in a text is replaced by x when one is given.
[[nodiscard]] QString _x(const QString &key, const QString &x = {});

// The table's "failed" text, for the failure toasts of the solution pages' server actions.
[[nodiscard]] QString ivraSolveFailedText(const QWidget *context);

} // namespace ivra::solve
