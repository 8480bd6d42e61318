#include "create_router.h"

#include "app_routes.h"
#include "app_state_notifier.h"

#include <home/home_widgets.h>
#include <shell/widgets/route_observer.h>

#include <ui/navigation/router.h>

#include <QPointer>
#include <QUrl>

namespace ivra::shell {

namespace {
QPointer<ui::Router> g_router;
}

ui::Router *createRouter(AppStateNotifier &appStateNotifier, QWidget *parent, std::optional<QString> launchLocation)
{
    return createRouter(appStateNotifier, parent, std::move(launchLocation), appRoutes(appStateNotifier));
}

ui::Router *createRouter(AppStateNotifier &appStateNotifier, QWidget *parent, std::optional<QString> launchLocation,
    const QList<FFRoute> &routes)
{
    ui::RouterConfig config;
    for (const FFRoute &route : routes)
        config.routes.append(route.toRoute(appStateNotifier));
    config.launchLocation = std::move(launchLocation);
    config.logDiagnostics = true;
    config.refreshListenable = &appStateNotifier;
    config.observers = ffNavigatorObservers();
    config.redirect = [](const ui::RouteState &state) { return home::IvraHomeWidgets::redirect(QUrl(state.uri)); };
    config.errorBuilder = FFRoute { .buildPage = initialPageBuilder(appStateNotifier) }.pageBuilder(appStateNotifier);
    g_router = new ui::Router(std::move(config), parent);
    return g_router;
}

ui::Router *appRouter()
{
    return g_router;
}

ui::Navigator *appNavigatorKey()
{
    return g_router ? g_router->navigator() : nullptr;
}

} // namespace ivra::shell
