/*
 * Moves between pages by route name: pushing and going look up the router for the given widget and
 * do nothing when there is none, while popping is left to the shell.
 */
#include "page_navigation.h"

#include <shell/router/app_router.h>
#include <shell/router/router_navigation.h>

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
    shell::safePop(context);
}

} // namespace ivra::solve
