/*
 * Keeps one route observer, built on first use and shared by router and pages.
 */
#include "route_observer.h"

#include <ui/navigation/route_observer.h>

namespace ivra::shell {

ui::RouteObserver &routeObserver()
{
    static ui::RouteObserver observer;
    return observer;
}

QList<ui::NavigatorObserver *> ffNavigatorObservers()
{
    return { &routeObserver() };
}

} // namespace ivra::shell
