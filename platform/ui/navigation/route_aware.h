#pragma once

namespace ivra::ui {

// A page that wants to know when it is covered or uncovered by other pages; subscribe it to a
// RouteObserver with its own route.
class RouteAware {
public:
    virtual ~RouteAware() = default;
    // Called when subscribing (the route is on screen).
    virtual void didPush() { }
    // This route was popped.
    virtual void didPop() { }
    // Another page was pushed on top of this one.
    virtual void didPushNext() { }
    // The page on top of this one was popped; this one is in front again.
    virtual void didPopNext() { }
};

} // namespace ivra::ui
