#pragma once

#include <QList>

namespace ivra::ui {
class NavigatorObserver;
class RouteObserver;
} // namespace ivra::ui

namespace ivra::shell {

// The one route observer the generated pages subscribe to.
[[nodiscard]] ui::RouteObserver &routeObserver();

// The observers handed to the router: the route observer.
[[nodiscard]] QList<ui::NavigatorObserver *> ffNavigatorObservers();

} // namespace ivra::shell
