#include "page_navigation.h"

#include <shell/router/app_router.h>

#include <ui/navigation/router.h>

namespace ivra::solve {

void pushPage(QWidget *context, const QString &name, ui::ParameterList query)
{
    if (ui::Router *router = shell::routerFor(context))
        router->pushNamed(name, std::move(query));
}

void goPage(QWidget *context, const QString &name, ui::ParameterList query)
{
    if (ui::Router *router = shell::routerFor(context))
        router->goNamed(name, std::move(query));
}

void popPage(QWidget *context)
{
    if (ui::Router *router = shell::routerFor(context); router && router->canPop())
        router->pop();
}

} // namespace ivra::solve
