#pragma once

#include "ui_kit/math/node.h"

#include <QHash>
#include <QString>

namespace ivra::kit::mathtext {

// Greek letter commands by name ("alpha" -> "α", "varGamma" -> "Γ").
[[nodiscard]] const QHash<QString, QString> &greekLetters();

// Symbol commands by name ("times" -> "×", "quad" -> two spaces).
[[nodiscard]] const QHash<QString, QString> &symbols();

// Backslash followed by one non-letter character: the table's text, else the character itself.
[[nodiscard]] QString symbolCommandText(const QString &character);

// Letter maps of \mathbb and \mathcal; letters without an entry stay as they are.
[[nodiscard]] const LetterMap &doubleStruckLetters();
[[nodiscard]] const LetterMap &scriptLetters();

} // namespace ivra::kit::mathtext
