#pragma once

#include <ui/navigation/route_state.h>

#include <QString>

class QWidget;

namespace ivra::solve {

// Pushes the named route over context's page; the pushed page's result is not awaited.
void pushPage(QWidget *context, const QString &name, ui::ParameterList query = {});
// Goes to the named route, replacing the stack.
void goPage(QWidget *context, const QString &name, ui::ParameterList query = {});
// Pops context's page.
void popPage(QWidget *context);

} // namespace ivra::solve
