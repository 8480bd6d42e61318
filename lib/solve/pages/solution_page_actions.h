#pragma once

#include <solve/translation/solution_translation.h>

#include <QString>

class QWidget;

namespace ivra::solve {

// What the solution and steps pages do for their screens' shared buttons.

// Opens the tutor chat; the screen has set the pending topic.
void openChat(QWidget *page);
// Goes to the home tab, replacing the stack.
void goHome(QWidget *page);
// Opens the steps route ("detailed" or "detailedCopy") with the answer and the translation
// being shown.
void openSteps(QWidget *page, const QString &route, const QString &answer, const IvraSolutionTranslation &shown);

} // namespace ivra::solve
