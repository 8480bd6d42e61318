#pragma once

#include "route_options.h"

#include <core/value.h>

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace ivra::ui {

class NavigatorObserver;
class Route;

// A stack of routes shown in one widget: the top route is in front, routes below an opaque
// page are hidden once it has entered, dialogs and sheets keep the route below visible. Pushed
// pages are owned by their route and deleted after they leave.
class Navigator final : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent);
    ~Navigator() override;

    // The nearest navigator holding context (context itself counts), or the outermost one when
    // root is set; nullptr when there is none. A page shown scaled is held by its view's
    // navigator (see visualParent).
    [[nodiscard]] static Navigator *of(const QWidget *context, bool root = false);

    // Puts page on top and returns its route at once, for callers that remove it themselves.
    Route *pushRoute(QWidget *page, RouteOptions options);
    // Puts page on top and completes with the value it is popped with (null when removed).
    QCoro::Task<Value> push(QWidget *page, RouteOptions options);
    // Pops the top route with result; the first route is never popped.
    void pop(Value result = {});
    [[nodiscard]] bool canPop() const { return m_stack.size() > 1; }
    // The back gesture: pops the top route when it can and the route is dismissible. True when
    // the navigator handled it (a route that refuses counts as handled).
    bool maybePop(Value result = {});
    // Pops routes until predicate accepts the top one, never the first route.
    void popUntil(const std::function<bool(const Route *)> &predicate);
    // Takes route out wherever it is in the stack, completing it with result; the routes
    // above it stay. False when route is not in this stack (already popped) or is the only one.
    bool removeRoute(Route *route, Value result = {});
    // Replaces the whole stack with one page; every route that was there completes with null.
    Route *replaceAll(QWidget *page, RouteOptions options);

    [[nodiscard]] const QList<Route *> &routes() const { return m_stack; }
    [[nodiscard]] Route *currentRoute() const { return m_stack.isEmpty() ? nullptr : m_stack.last(); }

    void addObserver(NavigatorObserver *observer);
    void removeObserver(NavigatorObserver *observer);

Q_SIGNALS:
    // Routes were pushed, popped, removed or replaced.
    void stackChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class Route;
    void routeEntered(Route *route);
    void updateVisibility();
    void focusTop();

    QList<Route *> m_stack;
    QList<QPointer<Route>> m_replaced; // shown under the new route until it has entered
    QList<NavigatorObserver *> m_observers;
};

} // namespace ivra::ui
