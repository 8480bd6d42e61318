#pragma once

#include "navigator_observer.h"

#include <core/liveness.h>
#include <core/subscription.h>

#include <QObject>

#include <map>
#include <vector>

namespace ivra::ui {

class RouteAware;

// Tells subscribed pages when a page is pushed over them or popped back. Only page routes
// count: a dialog or sheet over a page tells it nothing, as with the framework's page observer.
class RouteObserver final : public QObject, public NavigatorObserver {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reports route's changes to aware from now on (and didPush at once) until the
    // subscription ends; an empty subscription when route is null.
    [[nodiscard]] Subscription subscribe(RouteAware *aware, Route *route);

    void didPush(Route *route, Route *previousRoute) override;
    void didPop(Route *route, Route *previousRoute) override;
    void didRemove(Route *, Route *) override { }

private:
    void unsubscribe(RouteAware *aware, Route *route);
    void notify(Route *route, void (RouteAware::*event)());

    std::map<Route *, std::vector<RouteAware *>> m_subscribers;
    Liveness m_liveness;
};

} // namespace ivra::ui
