/*
 * Turns locations into routes on a navigator it owns. Both go and push run through navigate, which
 * resolves redirects and the table match first and then builds the page and hands it over; go
 * replaces the stack, push adds to it. A location that cannot be resolved still gets a route,
 * showing the error page. Each stack change comes back through updateLocation, which works out the
 * current location from the routes themselves. The m_busy flag marks a navigation in progress, so
 * a refresh asked for meanwhile is put off.
 */
#include "router.h"

#include "location.h"
#include "navigator.h"
#include "route.h"

#include <core/change_notifier.h>
#include <ui/layout/visual_parent.h>

#include <QMetaObject>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <ui/ui_log.h>

namespace ivra::ui {

namespace {

// A location comes from outside (links, notifications): a line quotes at most this much of it.
constexpr qsizetype kLogLineLength = 300;

// Locations are logged by path only: query values may be large or private.
QString pathOf(const QString &location)
{
    return Location::parse(location).path;
}

RouteState stateAt(const QString &uri, const Location &location, const Value &extra)
{
    RouteState state;
    state.location = location.toString();
    state.uri = uri;
    state.path = location.path;
    state.queryParameters = location.query;
    state.extra = extra;
    return state;
}

} // namespace

// The routes are moved out of m_config into m_table, so later lookups have to go through the
// table.
Router::Router(RouterConfig config, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_table(std::move(m_config.routes))
    , m_navigator(new Navigator(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    for (NavigatorObserver *observer : std::as_const(m_config.observers))
        m_navigator->addObserver(observer);
    // Connected, like the observers above, before the first go below, so the first page is
    // reported too.
    connect(m_navigator, &Navigator::stackChanged, this, &Router::updateLocation);
    if (m_config.refreshListenable)
        connect(m_config.refreshListenable, &ChangeNotifier::changed, this, &Router::refresh);
    go(m_config.launchLocation.value_or(m_config.initialLocation));
}

Router *Router::of(const QWidget *context)
{
    for (const QWidget *w = context; w; w = visualParent(w)) {
        if (auto *router = qobject_cast<const Router *>(w))
            return const_cast<Router *>(router);
    }
    return nullptr;
}

const RouteState *Router::currentState() const
{
    const QList<Route *> &routes = m_navigator->routes();
    // Routes pushed directly on the navigator, such as dialogs, may carry no state; they are
    // skipped, and the location stays that of the nearest routed page beneath.
    for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
        if (const auto &state = (*it)->options().state)
            return state.get();
    }
    return nullptr;
}

void Router::go(QString location, Value extra)
{
    diagnostic(QStringLiteral("going to ") + pathOf(location));
    navigate(location, extra, true);
}

void Router::goNamed(QString name, ParameterList queryParameters, Value extra, ParameterList pathParameters)
{
    const std::optional<QString> location = m_table.location(name, pathParameters, queryParameters);
    if (!location) {
        log(lcUi(), QStringLiteral("router: no route named ") + logExcerpt(name));
        return;
    }
    go(*location, std::move(extra));
}

QCoro::Task<Value> Router::push(QString location, Value extra)
{
    diagnostic(QStringLiteral("pushing ") + pathOf(location));
    return navigate(location, extra, false)->result();
}

QCoro::Task<Value> Router::pushNamed(
    QString name, ParameterList queryParameters, Value extra, ParameterList pathParameters)
{
    const std::optional<QString> location = m_table.location(name, pathParameters, queryParameters);
    if (!location) {
        log(lcUi(), QStringLiteral("router: no route named ") + logExcerpt(name));
        // Completes at once with null, so a caller awaiting the result is not left hanging.
        return ValueCompleter::ready(Value());
    }
    return push(*location, std::move(extra));
}

void Router::pop(Value result)
{
    m_navigator->pop(std::move(result));
}

bool Router::canPop() const
{
    return m_navigator->canPop();
}

void Router::refresh()
{
    if (m_busy) {
        // A redirect or page builder notified mid-navigation: look again once it is done.
        if (!std::exchange(m_refreshQueued, true)) {
            // Queued to run after the current call has unwound; further notifications until then
            // find the flag set and share this one call.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before the call, so that a refresh which still finds the router busy
                    // can queue itself again.
                    m_refreshQueued = false;
                    refresh();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    const RouteState *current = currentState();
    if (!current)
        return;
    // Copies, because current belongs to a route's options, and a redirect hook run by resolve
    // could take that route off the stack.
    const QString location = current->location;
    const Value extra = current->extra;
    const QScopedValueRollback busy(m_busy, true);
    Resolved resolved = resolve(location, extra);
    // The page is rebuilt only when the redirects now lead somewhere else; otherwise the stack and
    // whatever the user has entered stay as they are.
    if (resolved.state.location != location) {
        diagnostic(QStringLiteral("going to ") + resolved.state.path);
        present(std::move(resolved), true);
    }
}

Route *Router::navigate(const QString &location, const Value &extra, bool replace)
{
    // Rolled back rather than cleared: a page builder may navigate inside an outer navigation,
    // which is still running when the inner one ends.
    const QScopedValueRollback busy(m_busy, true);
    return present(resolve(location, extra), replace);
}

// Each round asks the top-level redirect, then matches the table, then asks the matched route's
// own redirect. A redirect from either hook starts the round again with the new location, so the
// top-level hook sees every target that stays within the limit.
Router::Resolved Router::resolve(const QString &target, const Value &extra)
{
    QString uri = target;
    Location location = Location::parse(uri);
    QStringList chain { location.path };
    for (int redirects = 0;; ++redirects) {
        RouteState state = stateAt(uri, location, extra);
        // Answering the location itself is no redirect.
        const auto leadsElsewhere = [&state](const std::optional<QString> &next) {
            // Both sides are compared in parsed form, so answering "/a/" for "/a" counts as
            // staying.
            return next && Location::parse(*next).toString() != state.location;
        };
        std::optional<QString> next = m_config.redirect ? m_config.redirect(state) : std::nullopt;
        // Matching waits until the top-level hook is content, so it can also redirect a location
        // that has no route.
        if (!leadsElsewhere(next)) {
            const std::optional<RouteTable::Match> match = m_table.match(location.path);
            if (!match)
                return failed(std::move(state), QStringLiteral("no routes for location: ") + location.path);
            state.name = match->route->name;
            state.pathParameters = match->pathParameters;
            next = match->route->redirect ? match->route->redirect(state) : std::nullopt;
            if (!leadsElsewhere(next))
                return { std::move(state), match->route };
        }
        uri = *next;
        location = Location::parse(uri);
        chain.append(location.path);
        // With a limit of 2 the first two redirects are followed, at counts 0 and 1, and the third
        // fails at count 2. The error lists every path visited, the third target included.
        if (redirects == m_config.redirectLimit)
            return failed(stateAt(uri, location, extra), QStringLiteral("too many redirects: ") + chain.join(u" => "));
        diagnostic(QStringLiteral("redirecting to ") + location.path);
    }
}

// Keeps the location but clears what a match had filled in. The null route makes present choose
// the error builder and the platform transition.
Router::Resolved Router::failed(RouteState state, const QString &error) const
{
    log(lcUi(), QStringLiteral("router: ") + logExcerpt(error, kLogLineLength));
    state.name.clear();
    state.pathParameters.clear();
    state.error = error;
    return { std::move(state), nullptr };
}

Route *Router::present(Resolved resolved, bool replace)
{
    RouteState &state = resolved.state;
    // The running count tells visits to the same path apart: "/home#1", then "/home#2".
    state.pageKey = state.path + u'#' + QString::number(++m_pageCount);
    const PageBuilder &builder = resolved.route ? resolved.route->builder : m_config.errorBuilder;
    // Built before the stack is touched, so currentState() still describes the old page while the
    // builder runs.
    QWidget *page = builder ? builder(state) : nullptr;
    // With no builder, or one that returns null, a blank widget stands in so the route still has a
    // page.
    if (!page)
        page = new QWidget;
    RouteOptions options;
    options.name = state.name;
    options.transition = resolved.route && resolved.route->transition ? resolved.route->transition(state)
                                                                      : RouteTransition::platform();
    // Moved from last: the builder, the name and the transition above all read state.
    options.state = std::make_shared<const RouteState>(std::move(state));
    return replace ? m_navigator->replaceAll(page, std::move(options))
                   : m_navigator->pushRoute(page, std::move(options));
}

void Router::updateLocation()
{
    const RouteState *state = currentState();
    const QString location = state ? state->location : QString();
    // Opening or closing a dialog over a page changes the stack but not the location, so nothing
    // is emitted.
    if (location == m_location)
        return;
    // Stored before the signal, so a listener that navigates at once is compared with the new
    // location.
    m_location = location;
    Q_EMIT locationChanged(m_location);
}

void Router::diagnostic(const QString &line) const
{
    if (m_config.logDiagnostics)
        log(lcUi(), QStringLiteral("router: ") + logExcerpt(line, kLogLineLength));
}

} // namespace ivra::ui
