#pragma once

#include <QString>
#include <QStringList>

namespace ivra::solve {

// Splits a detailed answer into display steps: one per line, with "Step n" markers and numbered
// or bulleted items that follow a sentence end starting lines of their own, item markers removed
// and a short lead-in ending with ":" joined to the plain line after it.
[[nodiscard]] QStringList ivraSplitSteps(const QString &detailed);

// True for a short heading line such as "Given:"; never for a "Step n" line or an equation.
[[nodiscard]] bool ivraIsStepHeading(const QString &step);

} // namespace ivra::solve
