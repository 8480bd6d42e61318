#pragma once

#include "route_state.h"
#include "route_transition.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace ivra::ui {

// Builds a route's page; the router takes ownership of the returned widget.
using PageBuilder = std::function<QWidget *(const RouteState &state)>;
// Answers another location to go to instead, or nothing to stay.
using RedirectHook = std::function<std::optional<QString>(const RouteState &state)>;
using TransitionBuilder = std::function<RouteTransition(const RouteState &state)>;

// One entry of the router's table.
struct RouteDefinition {
    QString name;
    // Segments are matched literally and case-sensitively; ":id" takes any one segment as a
    // path parameter.
    QString path;
    PageBuilder builder;
    // Run on every match of this route, after the top-level redirect.
    RedirectHook redirect;
    // Empty: the platform transition.
    TransitionBuilder transition;
};

} // namespace ivra::ui
