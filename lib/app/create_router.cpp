/*
 * Builds the app's router from a route table. Each FFRoute becomes a router route with the
 * notifier, the clock and the push wrapper; the config then gets its launch location, observers,
 * redirect and error page before the router is constructed and registered with the shell. The
 * overload without a table fills in appRoutes().
 */
#include "create_router.h"

#include "app_routes.h"
#include "push/push_notifications_handler.h"
#include <shell/router/app_state_notifier.h>

#include <home/engine/home_widgets.h>
#include <shell/router/app_router.h>
#include <shell/widgets/route_observer.h>

#include <ui/navigation/router.h>

#include <core/clock.h>

#include <QUrl>

namespace ivra::app {

namespace {

// Every routed page can be replaced by the page a tapped notification names.
QWidget *withPushHandler(QWidget *page)
{
    return new PushNotificationsHandler(page);
}

} // namespace

ui::Router *createRouter(
    shell::AppStateNotifier &appStateNotifier, QWidget *parent, std::optional<QString> launchLocation)
{
    return createRouter(appStateNotifier, parent, std::move(launchLocation), appRoutes(appStateNotifier));
}

ui::Router *createRouter(shell::AppStateNotifier &appStateNotifier, QWidget *parent,
    std::optional<QString> launchLocation, const QList<shell::FFRoute> &routes)
{
    ui::RouterConfig config;
    for (const shell::FFRoute &route : routes)
        config.routes.append(route.toRoute(appStateNotifier, clock(), &withPushHandler));
    config.launchLocation = std::move(launchLocation);
    config.logDiagnostics = true;
    config.refreshListenable = &appStateNotifier;
    config.observers = shell::ffNavigatorObservers();
    config.redirect
        = [](const ui::RouteState &state) { return home::IvraHomeWidgets::redirect(QUrl(state.uri), clock()); };
    // The fallback page goes through the same wrapper as the table's routes, so a tapped
    // notification can replace it too.
    config.errorBuilder
        = shell::FFRoute { .buildPage = initialPageBuilder(appStateNotifier), .framing = shell::PageFraming::SelfSized }
              .pageBuilder(appStateNotifier, clock(), &withPushHandler);
    // The config is moved into the router, so everything in it has to be set above this line.
    auto *router = new ui::Router(std::move(config), parent);
    shell::registerAppRouter(router);
    return router;
}

} // namespace ivra::app
