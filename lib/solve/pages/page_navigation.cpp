#include "page_navigation.h"

#include <shell/router/create_router.h>

#include <ui/navigation/router.h>

namespace ivra::solve {

ui::Router *pageRouter(QWidget *context)
{
    ui::Router *router = context ? ui::Router::of(context) : nullptr;
    return router ? router : shell::appRouter();
}

void pushPage(QWidget *context, const QString &name, ui::ParameterList query)
{
    if (ui::Router *router = pageRouter(context))
        router->pushNamed(name, std::move(query));
}

void goPage(QWidget *context, const QString &name, ui::ParameterList query)
{
    if (ui::Router *router = pageRouter(context))
        router->goNamed(name, std::move(query));
}

void popPage(QWidget *context)
{
    if (ui::Router *router = pageRouter(context); router && router->canPop())
        router->pop();
}

} // namespace ivra::solve
