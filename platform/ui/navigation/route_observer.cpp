/*
 * Translates a navigator's stack changes into callbacks for the pages subscribed to each route.
 * The navigator calls didPush and didPop, which filter out anything but page over page and pass
 * the rest to notify.
 */
#include "route_observer.h"

#include "route.h"
#include "route_aware.h"

#include <algorithm>

namespace ivra::ui {

Subscription RouteObserver::subscribe(RouteAware *aware, Route *route)
{
    if (!route || !aware)
        return {};
    auto [it, created] = m_subscribers.try_emplace(route);
    if (created) {
        // Keyed by address: forget a deleted route before another one can reuse it.
        connect(route, &QObject::destroyed, this, [this, route] { m_subscribers.erase(route); });
    }
    // Subscribing the same object to a route twice neither lists it twice nor repeats didPush.
    if (std::find(it->second.begin(), it->second.end(), aware) == it->second.end()) {
        it->second.push_back(aware);
        aware->didPush();
    }
    // The subscription may outlive this observer; the liveness watch then turns its end into a
    // no-op.
    return Subscription([this, aware, route, alive = m_liveness.watch()] {
        if (alive)
            unsubscribe(aware, route);
    });
}

void RouteObserver::unsubscribe(RouteAware *aware, Route *route)
{
    const auto it = m_subscribers.find(route);
    // The list stays under its key even when empty, so subscribing again adds no second destroyed
    // connection.
    if (it != m_subscribers.end())
        std::erase(it->second, aware);
}

void RouteObserver::didPush(Route *route, Route *previousRoute)
{
    if (route->isPage() && previousRoute && previousRoute->isPage())
        notify(previousRoute, &RouteAware::didPushNext);
}

void RouteObserver::didPop(Route *route, Route *previousRoute)
{
    if (!route->isPage() || !previousRoute || !previousRoute->isPage())
        return;
    notify(previousRoute, &RouteAware::didPopNext);
    notify(route, &RouteAware::didPop);
}

void RouteObserver::notify(Route *route, void (RouteAware::*event)())
{
    const auto it = m_subscribers.find(route);
    if (it == m_subscribers.end())
        return;
    // A callback may unsubscribe itself or others: walk a copy, skip whoever has left.
    const std::vector<RouteAware *> subscribers = it->second;
    for (RouteAware *aware : subscribers) {
        // Looked up afresh for each subscriber, since a callback may have deleted the route and
        // with it the entry.
        const auto current = m_subscribers.find(route);
        if (current == m_subscribers.end())
            return;
        if (std::find(current->second.begin(), current->second.end(), aware) != current->second.end())
            (aware->*event)();
    }
}

} // namespace ivra::ui
