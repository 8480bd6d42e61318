#pragma once

namespace ivra::ui {

class Route;

// Told about every change of a navigator's stack. Observers are not owned: they must outlive
// the navigators they are added to, or be removed first.
class NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    // route was pushed on top of previousRoute (nullptr when the stack was empty).
    virtual void didPush(Route *route, Route *previousRoute) = 0;
    // route was popped; previousRoute is the new top.
    virtual void didPop(Route *route, Route *previousRoute) = 0;
    // route left the stack without a pop (replaced by navigation, or removed below the top).
    virtual void didRemove(Route *route, Route *previousRoute) = 0;
};

} // namespace ivra::ui
