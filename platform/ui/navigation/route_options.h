#pragma once

#include "route_transition.h"

#include <QColor>
#include <QString>

#include <memory>

namespace ivra::ui {

struct RouteState;

// What a route is besides its page.
struct RouteOptions {
    // Page routes are opaque and hide the routes below once they have entered; dialogs and
    // sheets are drawn over the route below, which stays visible behind their barrier.
    enum class Kind { Page, Dialog, Sheet };

    QString name;
    Kind kind = Kind::Page;
    RouteTransition transition;
    // Escape (the back gesture) pops the route only when it is dismissible.
    bool dismissible = true;
    // The router's state for routes it built; null for routes pushed directly.
    std::shared_ptr<const RouteState> state;
};

} // namespace ivra::ui
