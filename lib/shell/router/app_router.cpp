/*
 * Keeps one process-wide router for callers without a widget at hand. The QPointer does not own it
 * and turns null when the router is destroyed, so lookups can give null then and before
 * registration.
 */
#include "app_router.h"

#include <ui/navigation/router.h>

#include <QPointer>

namespace ivra::shell {

namespace {
QPointer<ui::Router> g_router;
}

void registerAppRouter(ui::Router *router)
{
    g_router = router;
}

ui::Router *appRouter()
{
    return g_router;
}

ui::Navigator *appNavigatorKey()
{
    return g_router ? g_router->navigator() : nullptr;
}

ui::Router *routerFor(QWidget *context)
{
    // A router found from context wins over the registered one.
    ui::Router *router = context ? ui::Router::of(context) : nullptr;
    return router ? router : g_router.data();
}

} // namespace ivra::shell
