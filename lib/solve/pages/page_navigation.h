#pragma once

#include <ui/navigation/route_state.h>

#include <QString>

class QWidget;

namespace ivra::solve {

// Pushes the named route over context's page; the pushed page's result is not awaited.
void pushPage(QWidget *context, const QString &name, ui::ParameterList query = {});
// Goes to the named route, replacing the stack.
void goPage(QWidget *context, const QString &name, ui::ParameterList query = {});
// The close and back buttons of the pages: pops context's page, or goes to "/" when it is the
// only one (opened from a link), so the button never does nothing.
void popPage(QWidget *context);

} // namespace ivra::solve
