#pragma once

#include "route_definition.h"

#include <QList>
#include <QString>

#include <optional>

namespace ivra {
class ChangeNotifier;
}

namespace ivra::ui {

class NavigatorObserver;

struct RouterConfig {
    QList<RouteDefinition> routes;
    QString initialLocation = QStringLiteral("/");
    // A location the host was launched with (a deep link); wins over initialLocation.
    std::optional<QString> launchLocation;
    // Run before matching on every navigation and refresh.
    RedirectHook redirect;
    // Each notification re-runs the redirects for the current location.
    ChangeNotifier *refreshListenable = nullptr;
    // Builds the page of a location that matches no route or redirects too often; a blank
    // page when empty.
    PageBuilder errorBuilder;
    // Redirects allowed in a row before the navigation fails.
    int redirectLimit = 5;
    // Logs every navigation as "router: ..." with its path (never its query).
    bool logDiagnostics = false;
    QList<NavigatorObserver *> observers;
};

} // namespace ivra::ui
