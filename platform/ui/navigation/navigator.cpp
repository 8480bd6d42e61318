/*
 * Keeps the stack of routes and orders each change to it: the stack is altered first, then
 * observers are told, then stackChanged is emitted. A pushed route starts its enter transition
 * last and reports back through routeEntered, which is when the pages it covers are hidden. A
 * removed route is deactivated at once but deletes itself after its exit transition, so widgets
 * outlive their place in the stack.
 */
#include "navigator.h"

#include "navigator_observer.h"
#include "route.h"

#include <ui/animation/ticker_mode.h>
#include <ui/layout/visual_parent.h>

#include <QApplication>
#include <QKeyEvent>
#include <ui/ui_log.h>

namespace ivra::ui {

Navigator::Navigator(QWidget *parent)
    : QWidget(parent)
{
}

// Routes are children and complete with null as they are destroyed.
Navigator::~Navigator() = default;

Navigator *Navigator::of(const QWidget *context, bool root)
{
    Navigator *found = nullptr;
    // With root set the climb goes on to the end, so the last navigator found is the outermost
    // one.
    for (const QWidget *w = context; w; w = visualParent(w)) {
        if (auto *navigator = qobject_cast<const Navigator *>(w)) {
            found = const_cast<Navigator *>(navigator);
            if (!root)
                break;
        }
    }
    return found;
}

Route *Navigator::pushRoute(QWidget *page, RouteOptions options)
{
    Route *previous = currentRoute();
    if (previous) {
        QWidget *focus = QApplication::focusWidget();
        // Remembered only when the focus lies inside the covered route; focusTop gives it back
        // once that route is on top again.
        previous->m_savedFocus = (focus && Route::of(focus) == previous) ? focus : nullptr;
    }
    auto *route = new Route(this, page, std::move(options));
    // On the stack before it is shown, so code that runs on show already finds it as the current
    // route.
    m_stack.append(route);
    route->setGeometry(rect());
    route->show();
    route->raise();
    route->setFocus();
    for (NavigatorObserver *observer : std::as_const(m_observers))
        observer->didPush(route, previous);
    Q_EMIT stackChanged();
    route->enter();
    return route;
}

QCoro::Task<Value> Navigator::push(QWidget *page, RouteOptions options)
{
    return pushRoute(page, std::move(options))->result();
}

void Navigator::pop(Value result)
{
    if (!canPop()) {
        log(lcUi(), QStringLiteral("navigator: nothing to pop"));
        return;
    }
    removeRoute(currentRoute(), std::move(result));
}

bool Navigator::maybePop(Value result)
{
    if (!canPop())
        return false;
    // A route that is not dismissible stays, yet the result is still true, so Escape stops here
    // instead of passing on to an outer navigator.
    if (currentRoute()->options().dismissible)
        pop(std::move(result));
    return true;
}

void Navigator::popUntil(const std::function<bool(const Route *)> &predicate)
{
    while (canPop() && !predicate(currentRoute()))
        pop();
}

bool Navigator::removeRoute(Route *route, Value result)
{
    const qsizetype index = m_stack.indexOf(route);
    if (index < 0 || m_stack.size() == 1)
        return false;
    const bool wasTop = index == m_stack.size() - 1;
    m_stack.removeAt(index);
    // Must come before leave(): the route's dismissed handler does nothing while the route is
    // active, so it would not be deleted after its exit transition.
    route->deactivate(std::move(result));
    Route *below = index > 0 ? m_stack.at(index - 1) : nullptr;
    // Uncovered first, so an observer told of the pop finds the page below shown and ticking.
    updateVisibility();
    for (NavigatorObserver *observer : std::as_const(m_observers)) {
        if (wasTop)
            observer->didPop(route, below);
        else
            observer->didRemove(route, below);
    }
    if (wasTop) {
        focusTop();
        route->leave();
    } else {
        // A route below the top goes without an exit transition and leaves the focus alone. With
        // A, B, C on the stack, removing B has index 1 and reports A as the route below.
        route->hide();
        route->deleteLater();
    }
    Q_EMIT stackChanged();
    return true;
}

Route *Navigator::replaceAll(QWidget *page, RouteOptions options)
{
    // Emptied first, so pushRoute finds no previous route and observers see a push onto an empty
    // stack. The old routes are told from top to bottom and stay visible in m_replaced until the
    // new one has entered.
    const QList<Route *> old = std::exchange(m_stack, {});
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        Route *route = *it;
        route->deactivate(Value());
        for (NavigatorObserver *observer : std::as_const(m_observers))
            observer->didRemove(route, nullptr);
        m_replaced.append(route);
    }
    return pushRoute(page, std::move(options));
}

void Navigator::addObserver(NavigatorObserver *observer)
{
    if (observer && !m_observers.contains(observer))
        m_observers.append(observer);
}

void Navigator::removeObserver(NavigatorObserver *observer)
{
    m_observers.removeAll(observer);
}

void Navigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Walks the child widgets rather than m_stack, so routes that are leaving or being replaced
    // are resized too.
    for (Route *route : findChildren<Route *>(QString(), Qt::FindDirectChildrenOnly))
        route->setGeometry(rect());
}

void Navigator::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && maybePop())
        return;
    event->ignore();
}

void Navigator::routeEntered(Route *route)
{
    // A route popped during its enter transition has no more say in what is shown.
    if (!route->isActive())
        return;
    if (route == currentRoute()) {
        for (const QPointer<Route> &replaced : std::exchange(m_replaced, {})) {
            if (replaced) {
                replaced->hide();
                replaced->deleteLater();
            }
        }
    }
    updateVisibility();
}

void Navigator::updateVisibility()
{
    // Walks from the top down. With page A, page B and dialog C, where B has entered, C and B are
    // shown and A is hidden; while B is still entering, A stays visible behind it.
    bool covered = false;
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        Route *route = *it;
        // A covered page neither paints nor ticks; its animations resume where they stopped. An
        // uncovered one is on stage before it shows, so what starts on show (live queries) starts.
        if (covered) {
            route->setVisible(false);
            TickerMode::setEnabled(route, false);
        } else {
            TickerMode::setEnabled(route, true);
            route->setVisible(true);
        }
        if (route->isPage() && route->hasEntered())
            covered = true;
    }
}

void Navigator::focusTop()
{
    Route *top = currentRoute();
    if (!top)
        return;
    // The saved pointer is null if that widget has been deleted meanwhile; the route itself then
    // takes the focus.
    if (top->m_savedFocus)
        top->m_savedFocus->setFocus();
    else
        top->setFocus();
}

} // namespace ivra::ui
